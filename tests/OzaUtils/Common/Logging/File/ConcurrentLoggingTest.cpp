// Eight threads log at once while new runs keep opening (and pruning) general files in
// the same folder.

#include "OzaUtils/Common/Logging/OZALogger.h"

#include "tests/OzaUtils/Common/Logging/FixedClock.h"
#include "tests/OzaUtils/Common/Logging/LogFolder.h"
#include "tests/OzaUtils/PlatformLogRecorder.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <set>
#include <thread>

namespace logging_test {
using namespace OzaUtils::Common::Logging;
using namespace OzaUtils::test;
namespace fs = std::filesystem;

// Writers, new runs and a watcher overlap; afterwards the main file is read back and each thread
// and line number must turn up exactly once. That exposes lost, doubled and interleaved entries
// alike.
TEST(ConcurrentLoggingTest, EntriesStayWholeAndFilesNeverExceedTen) {
    constexpr int THREADS = 8;
    constexpr int ENTRIES_PER_THREAD = 400;
    constexpr int RUNS = 25;
    engine::test::TempFolder folder;
    PlatformLogRecorder quiet;
    OZALogger logger(folder.path(), fixedClock(localTime(2030, 1, 1, 12, 0, 0)));
    logger.RemoveLogger<DefaultLogger>();
    // Pruning goes by modification time, which the kernel keeps only coarsely: the file
    // being written may be pruned too. A second name outside the folder keeps it readable.
    engine::test::TempFolder keep;
    const fs::path mainFile = keep.path() / "main.log";
    // A hard link is a second name for the same file, so later writes show up here even after the
    // first name is deleted. Both folders must lie on one file system.
    fs::create_hard_link(logger.GetFileLogger().GetDefaultFileWriter().FullFilePath(), mainFile);

    std::atomic<int> mostFilesSeen{0};
    auto countFiles = [&] {
        const int count = static_cast<int>(logFiles(folder.path(), "GENERAL").size());
        // Keeps the maximum without a lock. If another thread raises it first, the failed exchange
        // reloads `seen`; the loop ends once that is at least `count`.
        for (int seen = mostFilesSeen; count > seen && !mostFilesSeen.compare_exchange_weak(seen, count);) {}
    };

    std::atomic<bool> loggingDone{false};
    std::atomic<int> entriesWritten{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            const Tags tag(std::string("T").append(std::to_string(t)));
            for (int i = 0; i < ENTRIES_PER_THREAD; ++i) {
                logger.Dispatch(OZALogger::Severity::Info, std::string("line ").append(std::to_string(i)), tag, false);
                // Counted after the dispatch, so the runs thread paces itself by finished entries.
                ++entriesWritten;
            }
        });
    // New runs start spread over the logging.
    std::thread runs([&] {
        // Run k waits for k * 3200 / 25 = k * 128 entries: the first starts at once, the last
        // after 3072.
        for (int run = 0; run < RUNS; ++run) {
            while (entriesWritten < run * THREADS * ENTRIES_PER_THREAD / RUNS) std::this_thread::yield();
            // The run number serves as the seconds, giving each run its own start time.
            File::DefaultFileWriter writer(folder.path(), fixedClock(localTime(2020, 1, 1, 0, 0, run)));
            writer.Write("RUN", "started");
            countFiles();
        }
    });
    std::thread watcher([&] {
        while (!loggingDone) countFiles();
    });
    runs.join();
    for (auto& thread : threads) thread.join();
    // Set only after the runs and writers are joined, so the watcher keeps counting through all of
    // their work.
    loggingDone = true;
    watcher.join();

    EXPECT_LE(mostFilesSeen.load(), 10);
    // The logger and 25 runs open more files than the limit, so exactly ten must remain.
    EXPECT_EQ(logFiles(folder.path(), "GENERAL").size(), 10u);

    // The fixed clock gives each entry the same time; the tag and number identify it.
    const std::regex header(R"(\[12-00-00\]\[T([0-7])\] line (\d+))");
    std::set<std::pair<int, int>> seen;
    const auto entries = entriesOf(readText(mainFile));
    std::size_t ownEntries = 0;
    for (const std::string& entry : entries) {
        std::smatch match;
        const std::string head = firstLine(entry);
        if (head == "[12-00-00][WARNING] Removing default logger") continue; // captured from the set-up
        ++ownEntries;
        ASSERT_TRUE(std::regex_match(head, match, header)) << "broken entry: " << entry;
        // `second` is false when the pair was already there, which reveals an entry written twice.
        EXPECT_TRUE(seen.emplace(std::stoi(match[1]), std::stoi(match[2])).second) << head;
        // Skips the header and its newline; a line not starting with "at " would be text from
        // another entry.
        std::istringstream stack(entry.substr(head.size() + 1));
        for (std::string line; std::getline(stack, line);) ASSERT_TRUE(line.starts_with("at ")) << entry;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(THREADS * ENTRIES_PER_THREAD));
    // The set hides repeats, so the plain count must match it too.
    EXPECT_EQ(ownEntries, seen.size());
}

} // namespace logging_test
