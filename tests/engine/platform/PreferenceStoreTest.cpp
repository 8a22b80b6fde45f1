/*
 * Checks that PreferenceStore keeps values across reopening, writes them when saved or closed,
 * recovers from damaged files and survives being killed. Most tests write through one store and
 * read through a second one on the same file, so what they see has been through the disk. The kill
 * test starts a separate writer program, follows its reports through a pipe with LineReader, kills
 * it at a varying moment and compares the file with the last save reported. The numbers carried
 * from round to round are what link one writer process to the next.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/Paths.h"

#include "LogCapture.h"
#include "PreferenceStoreWriterValues.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <sstream>

// Handed to posix_spawn so that the writer program inherits this process's environment.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as it is, which the comparison of the damaged files relies on. A
// file that can't be opened gives an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    fs::path storeFile() const { return _temp.path() / "prefs.db"; }
    test::TempFolder _temp;
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopening) {
    // Used as key and as value: pasted into an SQL statement it would close the string literal and
    // run as a command, so it must be handled purely as data.
    const std::string injection = "x'); DROP TABLE preferences; --";
    {
        PreferenceStore store(storeFile());
        store.setInt("volume", 7);
        store.setInt("negative", std::numeric_limits<int>::min());
        store.setFloat("ratio", 0.1f);
        store.setFloat("huge", std::numeric_limits<float>::infinity());
        store.setString("name", "Ana-Maria țânțar ăîâșț");
        store.setString("empty", "");
        store.setString(injection, injection);
        // The lengths 10 and 3 count the embedded NUL; without them the strings would be cut to
        // "nul" and "a".
        store.setString(std::string("nul\0inside", 10), std::string("a\0b", 3));
        store.setInt("replaced", 1);
        store.setString("replaced", "now text");
        ASSERT_TRUE(store.save());
    }
    PreferenceStore store(storeFile());
    EXPECT_EQ(store.getInt("volume"), 7);
    EXPECT_EQ(store.getInt("negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getFloat("ratio"), 0.1f);
    EXPECT_EQ(store.getFloat("huge"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.getString("name"), "Ana-Maria țânțar ăîâșț");
    EXPECT_TRUE(store.hasKey("empty"));
    // A stored empty string is a value of its own, so the fallback must not replace it.
    EXPECT_EQ(store.getString("empty", "fallback"), "");
    EXPECT_EQ(store.getString(injection), injection);
    EXPECT_EQ(store.getString(std::string("nul\0inside", 10)), std::string("a\0b", 3));
    EXPECT_EQ(store.getString("replaced"), "now text");
    EXPECT_EQ(store.getInt("replaced", -1), -1) << "a key holding another kind gives the fallback";
}

TEST_F(PreferenceStoreTest, MissingKeysGiveTheFallback) {
    PreferenceStore store(storeFile());
    store.setInt("int", 3);
    EXPECT_FALSE(store.hasKey("absent"));
    EXPECT_EQ(store.getInt("absent", 42), 42);
    EXPECT_EQ(store.getFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("absent", "dflt"), "dflt");
    // There is no conversion between kinds: the integer 3 isn't returned as 3.0.
    EXPECT_EQ(store.getFloat("int", 9.0f), 9.0f);
    EXPECT_EQ(store.getString("int", "dflt"), "dflt");
}

TEST_F(PreferenceStoreTest, ChangesReachTheFileOnlyWhenSaved) {
    PreferenceStore writer(storeFile());
    writer.setInt("a", 1);
    writer.setInt("b", 2);
    // The temporary store opens the file, answers and closes again within this statement, so it
    // shows what had been saved at that moment and none of the writer's pending changes.
    EXPECT_FALSE(PreferenceStore(storeFile()).hasKey("a"));
    ASSERT_TRUE(writer.save());
    EXPECT_EQ(PreferenceStore(storeFile()).getInt("b"), 2);

    writer.deleteKey("a");
    EXPECT_FALSE(writer.hasKey("a"));
    EXPECT_TRUE(PreferenceStore(storeFile()).hasKey("a"));
    ASSERT_TRUE(writer.save());
    {
        PreferenceStore reader(storeFile());
        EXPECT_FALSE(reader.hasKey("a"));
        EXPECT_EQ(reader.getInt("b"), 2);
    }

    // Nothing is saved between these two calls, so their order has to be kept in the pending
    // changes: the key set after deleteAll must survive it.
    writer.deleteAll();
    writer.setString("after", "kept");
    ASSERT_TRUE(writer.save());
    PreferenceStore reader(storeFile());
    EXPECT_FALSE(reader.hasKey("b"));
    EXPECT_EQ(reader.getString("after"), "kept");
}

TEST_F(PreferenceStoreTest, ClosingSavesPendingChanges) {
    // The temporary is destroyed at the end of the statement, and it is the destructor that saves
    // here.
    PreferenceStore(storeFile()).setInt("unsaved", 5);
    EXPECT_EQ(PreferenceStore(storeFile()).getInt("unsaved"), 5);
}

TEST_F(PreferenceStoreTest, NanIsRefusedAndDoesNotBlockSaving) {
    test::LogCapture log;
    PreferenceStore store(storeFile());
    store.setFloat("f", 1.5f);
    // The refused value leaves the earlier 1.5 in place. Infinity, by contrast, is accepted, as
    // the reopening test shows.
    store.setFloat("f", std::nanf(""));
    EXPECT_EQ(store.getFloat("f"), 1.5f);
    EXPECT_EQ(log.find(LogLevel::Warning, "NaN").size(), 1u);
    EXPECT_TRUE(store.save());
}

TEST_F(PreferenceStoreTest, SharedInstanceLivesInThePersistentDataFolder) {
    Paths::setRootOverride(_temp.path() / "root");
    // An instance opened earlier would keep its old file, so it is closed after the override is
    // set and the next instance() opens under the new root.
    PreferenceStore::closeInstance();
    PreferenceStore::instance().setString("k", "v");
    EXPECT_EQ(PreferenceStore::instance().file(), Paths::persistentData() / "preferences.db");
    // No save was called, so the value read on the next line shows that closing the shared
    // instance writes its pending changes.
    PreferenceStore::closeInstance();
    EXPECT_EQ(PreferenceStore(Paths::persistentData() / "preferences.db").getString("k"), "v");
    Paths::setRootOverride({});
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // A database whose pages after the header are overwritten: SQLite opens it, the check fails.
    auto damagedPages = [this] {
        {
            PreferenceStore store(storeFile());
            // 200 values of 300 bytes make at least 60,000 bytes, so plenty of data lies beyond
            // the offset where the damage starts.
            for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), std::string(300, 'v'));
            store.save();
        }
        std::string bytes = readAll(storeFile());
        // SQLite's side files could supply intact pages again, so they must not remain next to the
        // damaged file.
        fs::remove(storeFile().string() + "-wal");
        fs::remove(storeFile().string() + "-shm");
        // The first 4196 bytes stay intact, then each third byte is overwritten.
        for (std::size_t i = 4096 + 100; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(0xA5);
        return bytes;
    };
    struct Case {
        const char* name;
        std::function<std::string()> contents;
    };
    const Case cases[] = {
        {"text", [] { return std::string("this is not a database, just some words\n"); }},
        {"random bytes", [] {
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             return bytes;
         }},
        {"damaged pages", damagedPages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_temp.path());
        fs::create_directories(_temp.path());
        // For the damaged pages this call itself creates a store at the same path, so it must come
        // after the folder is emptied and before the file is rewritten with the returned bytes.
        const std::string damaged = c.contents();
        std::ofstream(storeFile(), std::ios::binary) << damaged;

        test::LogCapture log;
        {
            PreferenceStore store(storeFile());
            // In the damaged pages case key0 had been stored, so this shows that nothing is
            // carried over from the old file.
            EXPECT_FALSE(store.hasKey("key0"));
            store.setInt("fresh", 1);
            EXPECT_TRUE(store.save());
        }
        EXPECT_EQ(log.find(LogLevel::Error, storeFile().string() + " is damaged").size(), 1u);
        EXPECT_EQ(PreferenceStore(storeFile()).getInt("fresh"), 1) << "the new store works";

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(_temp.path())) {
            std::string name = entry.path().filename().string();
            // Side files may be moved along with the database; they are skipped so that the count
            // is of databases alone.
            if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readAll(aside[0]), damaged) << "the damaged file is kept as it was";
    }
}

// Reads the lines a child writes to a pipe, waiting at most a generous deadline for each.
class LineReader {
public:
    explicit LineReader(int fd) : _fd(fd) {}
    // Serves lines from the buffer before reading again, since one read may bring several lines or
    // a part of one. From "saved 1\nsaved 2\nsav" it returns two lines and keeps "sav" until the
    // rest arrives. The result is empty on a time-out, an error or the end of the pipe, and an
    // unfinished last line is then not reported.
    std::optional<std::string> next() {
        for (;;) {
            auto newline = _buffer.find('\n');
            if (newline != std::string::npos) {
                std::string line = _buffer.substr(0, newline);
                _buffer.erase(0, newline + 1);
                return line;
            }
            pollfd pfd{_fd, POLLIN, 0};
            if (poll(&pfd, 1, 30000) <= 0) return std::nullopt;
            char chunk[4096];
            ssize_t n = read(_fd, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int _fd;
    std::string _buffer;
};

struct Writer {
    pid_t pid = -1;
    int out = -1;
};

// Returns pid -1 if the pipe or the program could not be started. Otherwise the caller has to reap
// the process and close out.
Writer startWriter(const fs::path& file) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 places on its
    // standard output doesn't inherit the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string exe = PREFERENCE_STORE_WRITER;
    std::string fileArg = file.string();
    char* argv[] = {exe.data(), fileArg.data(), nullptr};
    Writer writer;
    if (posix_spawn(&writer.pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) writer.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The child must hold the sole write end. If this one stayed open, the pipe would never report
    // its end after the kill, and reading would wait for the full 30 seconds.
    close(fds[1]);
    writer.out = fds[0];
    return writer;
}

// "saved 12" with the word "saved" gives 12. A line with another word gives -1, which is below any
// real count and therefore fails the comparisons or is ignored by max.
int parseNumber(const std::string& line, const std::string& word) {
    if (!line.starts_with(word + " ")) return -1;
    return std::stoi(line.substr(word.size() + 1));
}

TEST_F(PreferenceStoreTest, KilledWriterAlwaysLeavesACompleteSave) {
    constexpr int ROUNDS = 200;
    // The fixed seed repeats the same waits and spin lengths on each run, though where a kill
    // lands still depends on timing.
    std::mt19937 rng(20240531);
    int acknowledged = 0; // the last save the writer reported done
    int seenAfterKill = 0;
    int killsDuringUnreportedSave = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer writer = startWriter(storeFile());
        ASSERT_GT(writer.pid, 0);
        LineReader lines(writer.out);
        auto ready = lines.next();
        ASSERT_TRUE(ready.has_value());
        ASSERT_EQ(parseNumber(*ready, "ready"), seenAfterKill) << "the writer sees what the test saw";

        int savesToWaitFor = static_cast<int>(rng() % 4);
        for (int i = 0; i < savesToWaitFor; ++i) {
            auto line = lines.next();
            ASSERT_TRUE(line.has_value());
            int saved = parseNumber(*line, "saved");
            ASSERT_GT(saved, acknowledged);
            acknowledged = saved;
        }
        // A spin of varying length lets the kill land anywhere inside the next save.
        volatile unsigned spin = 0;
        // The volatile variable keeps the compiler from dropping this loop, which does nothing but
        // pass time.
        for (unsigned i = rng() % 200000; i > 0; --i) spin = spin + 1;
        ASSERT_EQ(kill(writer.pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer.pid, &status, 0), writer.pid);
        // Distinguishes death by signal from a writer that exited by itself, whose file would say
        // nothing about interrupted saves.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own, status " << status;
        // Saves reported after the spin but before the kill still count.
        while (auto line = lines.next()) acknowledged = std::max(acknowledged, parseNumber(*line, "saved"));
        close(writer.out);

        PreferenceStore store(storeFile());
        int n = store.getInt("counter", 0);
        ASSERT_GE(n, acknowledged) << "a reported save was lost";
        // A save can be committed before its line is printed. With 7 reported and the kill falling
        // in between, the file holds 8, but 9 would mean that a report went missing.
        ASSERT_LE(n, acknowledged + 1) << "at most the save in progress can have completed";
        killsDuringUnreportedSave += n > acknowledged;
        if (n > 0) {
            // All these values derive from the counter, so a mix of two saves would show. For 7
            // the key odd holds 7; for 8 it must be gone, which covers deletions as well.
            ASSERT_EQ(store.getString("text"), test::writerText(n));
            ASSERT_EQ(store.getFloat("half"), test::writerFloat(n));
            ASSERT_EQ(store.getInt("odd", -1), n % 2 == 1 ? n : -1);
        }
        seenAfterKill = n;
        // The next writer continues from what is in the file, so a commit that was never reported
        // counts as known from here on.
        acknowledged = n;
    }
    // Waiting for 0 to 3 saves averages 1.5 a round, or about 300 in 200 rounds, so more than 100
    // is a modest demand.
    EXPECT_GT(seenAfterKill, ROUNDS / 2) << "the writer made progress";
    // Recorded and not checked, because how often a kill hits that gap is a matter of timing.
    RecordProperty("kills_after_an_unreported_commit", killsDuringUnreportedSave);
}

} // namespace
} // namespace engine
