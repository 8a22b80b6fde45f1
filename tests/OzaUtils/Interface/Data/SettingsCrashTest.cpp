// A writer process killed at varied moments never leaves the settings unreadable: a fresh
// reader always finds a whole document holding the last or the next value.

#include "OzaUtils/Data/IO/AndroidSaveFileIO.h"
#include "OzaUtils/Data/IO/FallbackSaveFileIO.h"
#include "OzaUtils/Interface/Data/SaveDataManager.h"
#include "tests/OzaUtils/Data/SaveFileFixture.h"
#include "tests/OzaUtils/Interface/Data/TestSettingsEnvironment.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

extern char** environ;

namespace settings_test {
using namespace OzaUtils::Data;
using OzaUtils::Interface::Data::SaveDataManager;

// Runs a real writer process against the same root folder and kills it, so each round leaves
// behind whatever a sudden death leaves. The settings are then read here, in the parent process.
class SettingsCrashTest : public OzaUtils::test::SaveFileFixture {
protected:
    std::shared_ptr<OzaUtils::test::TestSettingsEnvironment> environment =
        std::make_shared<OzaUtils::test::TestSettingsEnvironment>();

    // Starts the writer, lets it report `reports` values, waits `extra` more and kills it.
    // Returns the last value it reported.
    int runAndKill(int reports, std::chrono::microseconds extra) {
        // The child writes its reports into out[1], which becomes its standard output, and the
        // parent reads them from out[0]. The parent closes its own copy of out[1] after the spawn,
        // because a read reports the end of the data only once no write end is open.
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = SETTINGS_WRITER;
        std::string rootArg = root.path().string();
        char* argv[] = {program.data(), rootArg.data(), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) throw std::runtime_error("spawn failed");

        std::string received;
        // Counts complete lines, since a single read may return several reports at once or part of
        // one.
        auto lines = [&] { return std::count(received.begin(), received.end(), '\n'); };
        char buffer[256];
        while (lines() < reports) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
        const auto until = std::chrono::steady_clock::now() + extra;
        // Spins instead of sleeping, because a sleep of a few microseconds can overrun by far more
        // than the delay asked for.
        while (std::chrono::steady_clock::now() < until) {}
        ::kill(child, SIGKILL);
        // Reports the child wrote before it died are still in the pipe. Without this drain the
        // returned value could lag behind the stored one by more than one.
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Drops an unfinished last line, so "5\n6\n7" becomes "5\n6\n". With no line break at all,
        // everything goes.
        received.erase(received.find_last_of('\n') == std::string::npos ? 0 : received.find_last_of('\n') + 1);
        // Starting at size - 2 skips the final line break. In "5\n6\n" the search begins at index
        // 2, finds the break at index 1, and the number is read from index 2, giving 6.
        const auto lastLineStart = received.empty() ? std::string::npos : received.find_last_of('\n', received.size() - 2);
        if (received.empty()) return -1;
        return std::stoi(received.substr(lastLineStart == std::string::npos ? 0 : lastLineStart + 1));
    }

    // Reads the counter from one storage layer directly, without the manager. The result -1000 for
    // a missing or unparsable document can match neither accepted value, as those are never
    // negative.
    int storedCounter(IO::Common::ISaveFileIO& layer) {
        auto text = layer.ReadFile("Caiet", "Settings", true);
        if (!text) return -1000;
        auto document = JsonNode::Parse(*text);
        return document && document->Find("counter") ? document->Find("counter")->AsInt() : -1000;
    }
};

TEST_F(SettingsCrashTest, KilledWriterLeavesTheLastOrNextValue) {
    {
        SaveDataManager first(environment);
        first.SetCustom("counter", 0);
    }
    engine::PreferenceStore::closeInstance();
    std::mt19937 random(4242);
    int last = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const int reports = 1 + static_cast<int>(random() % 3);
        const auto extra = std::chrono::microseconds(random() % 4000);
        const int reported = runAndKill(reports, extra);
        // A negative result means the writer reported nothing complete, so the value from the
        // round before still stands.
        if (reported >= 0) last = reported;

        platform.clear();
        SaveDataManager reader(environment);
        int value = -1;
        ASSERT_TRUE(reader.GetCustom("counter", value)) << "kill " << kill;
        // The writer stores a value before it prints it. Killed between the two with 7 stored, it
        // has reported only 6, so last + 1 is as valid as last.
        EXPECT_TRUE(value == last || value == last + 1) << "kill " << kill << ": " << value << " after " << last;
        EXPECT_FALSE(reader.saveFile().IsNewSaveFile()) << "kill " << kill;
        EXPECT_EQ(reader.saveFile().Flags().size(), 17u) << "sixteen settings and the counter";
        EXPECT_TRUE(warnings().empty()) << "kill " << kill << ": " << warnings().front();
        IO::AndroidSaveFileIO file;
        IO::FallbackSaveFileIO preferences;
        // Each layer is checked by itself, so a damaged copy can't hide behind an intact one.
        for (int copy : {storedCounter(file), storedCounter(preferences)})
            EXPECT_TRUE(copy == last || copy == last + 1) << "kill " << kill << ": a copy holds " << copy;
        // The next writer counts on from the stored value, not from the reported one, so the
        // stored one is the base for the next round.
        last = value;
        engine::PreferenceStore::closeInstance();
        if (HasFailure()) break;
    }
}

} // namespace settings_test
