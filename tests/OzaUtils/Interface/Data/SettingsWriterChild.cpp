// Changes one setting and flushes it, over and over, until killed: after each flush it
// prints the value now stored. Used by the crash-safety test.
//   OzaUtils_settings_writer <root folder>

#include "OzaUtils/Data/Crypto.h"
#include "OzaUtils/Interface/Data/SaveDataManager.h"
#include "tests/OzaUtils/Data/SaveFileFixture.h"
#include "tests/OzaUtils/Interface/Data/TestSettingsEnvironment.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    engine::Log::setStderrEnabled(false);
    engine::Paths::setRootOverride(argv[1]);
    OzaUtils::Data::Crypto::SetKey(OzaUtils::test::TEST_KEY);
    OzaUtils::Interface::Data::SaveDataManager settings(std::make_shared<OzaUtils::test::TestSettingsEnvironment>());
    int value = 0;
    settings.GetCustom("counter", value);
    while (true) {
        ++value;
        settings.SetCustom("counter", value);
        const std::string line = std::to_string(value) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    }
}
