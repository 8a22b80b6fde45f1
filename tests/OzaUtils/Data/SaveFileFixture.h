/*
 * Points the engine's paths at a temporary root and sets the cipher key before a test body runs.
 * layers() puts the file layer first and the preference store second, which is the order SaveFile
 * reads them in. Tests plant and inspect the raw stored texts directly, with encrypt() and
 * decrypt() to cross between stored and plain form. The store layer holds a pointer to this
 * fixture's store, so a SaveFile built on layers() must not outlive the fixture.
 */
#pragma once
// A save-file world of its own: the folders under a temporary root, a preference store
// there, the two default layers on them, and a known cipher key.

#include "OzaUtils/Data/Crypto.h"
#include "OzaUtils/Data/IO/AndroidSaveFileIO.h"
#include "OzaUtils/Data/IO/FallbackSaveFileIO.h"
#include "OzaUtils/Data/SaveFile.h"
#include "tests/OzaUtils/PlatformLogRecorder.h"
#include "tests/engine/platform/TempFolder.h"

#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace OzaUtils::test {

// Eight characters, because a DES key is eight bytes and the same text also serves as the 8-byte
// IV.
inline constexpr const char* TEST_KEY = "Tst-K3y8";

class SaveFileFixture : public ::testing::Test {
protected:
    SaveFileFixture() {
        engine::Paths::setRootOverride(root.path());
        OzaUtils::Data::Crypto::SetKey(TEST_KEY);
    }
    ~SaveFileFixture() override { engine::Paths::setRootOverride({}); }

    OzaUtils::Data::SaveFile::Layers layers() {
        OzaUtils::Data::SaveFile::Layers list;
        list.push_back(std::make_unique<OzaUtils::Data::IO::AndroidSaveFileIO>(fileFolder()));
        list.push_back(std::make_unique<OzaUtils::Data::IO::FallbackSaveFileIO>(&store));
        return list;
    }
    std::filesystem::path fileFolder() const { return engine::Paths::persistentData(); }
    // The name is joined on unchecked, so a test can pass a relative path such as
    // "../docs/Caiet/Profile" to reach another folder.
    std::filesystem::path savPath(const std::string& name) const { return fileFolder() / (name + ".sav"); }

    // A file that cannot be opened gives an empty string, not a failure.
    std::string fileText(const std::string& name) const {
        std::ifstream in(savPath(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFileText(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(fileFolder());
        std::ofstream(savPath(name), std::ios::binary | std::ios::trunc) << text;
    }
    std::string storeText(const std::string& name) const { return store.getString(name); }
    void writeStoreText(const std::string& name, const std::string& text) {
        store.setString(name, text);
        store.save();
    }
    static std::string encrypt(const std::string& text) { return *OzaUtils::Data::Crypto().Encrypt(text); }
    static std::string decrypt(const std::string& text) {
        // The marker lets a comparison fail with a readable text where there is no value to take.
        return OzaUtils::Data::Crypto().Decrypt(text).value_or("<does not decrypt>");
    }
    std::vector<std::string> warnings() const { return platform.texts(engine::LogLevel::Warning); }

    engine::test::TempFolder root;
    PlatformLogRecorder platform;
    // Must stay below root: members are initialised in the order declared, and this one needs
    // root's path.
    engine::PreferenceStore store{root.path() / "preferences.db"};
};

} // namespace OzaUtils::test
