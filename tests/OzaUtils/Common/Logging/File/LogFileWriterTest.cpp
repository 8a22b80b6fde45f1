/*
 * Builds log file writers on temporary folders with a fixed clock and checks the files they leave:
 * names, entry layout, pruning of old files and behaviour when no file can be made. A writer picks
 * its file in CreateFile, and later writes append to that file or are dropped if the writer is
 * unusable. Problems go to the platform log, which the fixture's recorder captures so that the
 * tests can count them.
 */
#include "OzaUtils/Common/Logging/File/DefaultFileWriter.h"

#include "tests/OzaUtils/Common/Logging/FixedClock.h"
#include "tests/OzaUtils/Common/Logging/LogFolder.h"
#include "tests/OzaUtils/PlatformLogRecorder.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace logging_test {
using namespace OzaUtils::Common::Logging;
using namespace OzaUtils::Common::Logging::File;
using namespace OzaUtils::test;
namespace fs = std::filesystem;

// Every writer that uses this time wants the same file name, which is what forces the suffixes in
// the tests below.
const auto START = localTime(2026, 12, 18, 9, 5, 33);

// A special writer with a folder of the test's choosing; it keeps every file.
class UnguardedWriter : public LogFileWriter {
public:
    // Passing false for create leaves out the CreateFile call, so a test can write to a writer
    // that was never set up. When it is called, _folder is already filled and FolderPath can
    // return it.
    UnguardedWriter(std::string baseName, fs::path folder, bool create = true)
        : LogFileWriter(std::move(baseName), fixedClock(START)), _folder(std::move(folder)) {
        if (create) CreateFile();
    }
    std::optional<std::set<std::string>> HandledTags() const override { return std::set<std::string>{"X"}; }
    // With the guard off, the limit of 10 below does not prune, so eleven files can stand side by
    // side in the suffix test.
    bool GuardFileCount() const override { return false; }
    int MaxFileCount() const override { return 10; }
    fs::path FolderPath() const override { return _folder; }

private:
    fs::path _folder;
};

// The temporary stream closes at the end of its statement, before the time is set. A stream still
// open could write on closing and replace the chosen time with the present one.
void touch(const fs::path& file, fs::file_time_type written) {
    std::ofstream(file) << "old";
    fs::last_write_time(file, written);
}

class LogFileWriterTest : public ::testing::Test {
protected:
    engine::test::TempFolder folder;
    PlatformLogRecorder platform;
};

TEST_F(LogFileWriterTest, FileIsNamedAfterTheStartAndSameSecondStartsGetASuffix) {
    DefaultFileWriter first(folder.path(), fixedClock(START));
    // The first writer's file is already on disk, so the same name is taken and _1 is added.
    DefaultFileWriter second(folder.path(), fixedClock(START));
    EXPECT_EQ(first.FullFilePath(), folder.path() / "GENERAL_18-12-2026-09-05-33.log");
    EXPECT_EQ(second.FullFilePath(), folder.path() / "GENERAL_18-12-2026-09-05-33_1.log");
    EXPECT_TRUE(first.IsUsable() && second.IsUsable());
}

TEST_F(LogFileWriterTest, AllTenSuffixesTakenLeavesTheWriterUnusable) {
    std::vector<std::unique_ptr<UnguardedWriter>> writers;
    // The first writer gets the plain name and the next ten get _1 to _10, so index 10 holds the
    // last free name and a twelfth writer finds none.
    for (int i = 0; i < 11; ++i) writers.push_back(std::make_unique<UnguardedWriter>("NET", folder.path()));
    EXPECT_EQ(writers[10]->FullFilePath(), folder.path() / "NET_18-12-2026-09-05-33_10.log");
    EXPECT_EQ(platform.count("Failed to find available file name (NET)"), 0);
    UnguardedWriter twelfth("NET", folder.path());
    EXPECT_FALSE(twelfth.IsUsable());
    EXPECT_EQ(platform.count("Failed to find available file name (NET)"), 1);
}

TEST_F(LogFileWriterTest, EntryFormatIsTimeTagsMessageThenTheCallersStack) {
    DefaultFileWriter writer(folder.path(), fixedClock(localTime(2026, 12, 18, 9, 5, 40)));
    writer.Write({"WARNING", "save_file"}, "Failed to write data.");
    // Without tags the message follows the time directly; the space before the message appears
    // only after a tag.
    writer.Write({}, "bare");
    const auto entries = entriesOf(readText(writer.FullFilePath()));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(firstLine(entries[0]), "[09-05-40][WARNING][SAVE_FILE] Failed to write data.");
    EXPECT_EQ(firstLine(entries[1]), "[09-05-40]bare");
    // Everything after the first line feed is the stack, one frame per line.
    std::istringstream stack(entries[0].substr(entries[0].find('\n') + 1));
    int frames = 0;
    bool sawTestBody = false;
    for (std::string line; std::getline(stack, line); ++frames) {
        EXPECT_TRUE(line.starts_with("at ")) << line;
        // Frames of the logging code itself must be left out, so that the stack begins with the
        // code that asked for the entry.
        EXPECT_FALSE(line.starts_with("at OzaUtils::Common::Logging")) << line;
        sawTestBody = sawTestBody || line.find("EntryFormatIsTimeTagsMessageThenTheCallersStack") != std::string::npos;
    }
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(sawTestBody) << entries[0];
    // The empty line that closes an entry is what entriesOf splits on, so the last entry needs it
    // too.
    EXPECT_TRUE(readText(writer.FullFilePath()).ends_with("\n\n"));
}

// File 0 is 20 hours old and file 9 is 11 hours old. Ten files are already at the limit, so one
// must go to make room for the new one, and the count stays at 10.
TEST_F(LogFileWriterTest, TenGeneralFilesPresentTheOldestIsDeleted) {
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 10; ++i)
        touch(folder.path() / ("GENERAL_0" + std::to_string(i) + "-01-2026-00-00-00.log"), now - std::chrono::hours(20 - i));
    // These two are far older than the general files, so they would be the first to go if pruning
    // ignored the kind or the .log ending.
    touch(folder.path() / "SPECIAL_01-01-2020-00-00-00.log", now - std::chrono::hours(100));
    touch(folder.path() / "GENERAL_notes.txt", now - std::chrono::hours(100));

    DefaultFileWriter writer(folder.path(), fixedClock(START));
    const auto general = logFiles(folder.path(), "GENERAL");
    EXPECT_EQ(general.size(), 10u);
    EXPECT_FALSE(fs::exists(folder.path() / "GENERAL_00-01-2026-00-00-00.log")) << "the oldest goes";
    EXPECT_TRUE(fs::exists(folder.path() / "GENERAL_01-01-2026-00-00-00.log"));
    EXPECT_TRUE(fs::exists(writer.FullFilePath()));
    EXPECT_TRUE(fs::exists(folder.path() / "SPECIAL_01-01-2020-00-00-00.log")) << "other kinds are left alone";
    EXPECT_TRUE(fs::exists(folder.path() / "GENERAL_notes.txt"));
}

TEST_F(LogFileWriterTest, ManyMoreFilesArePrunedToTen) {
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 14; ++i)
        touch(folder.path() / ("GENERAL_" + std::to_string(i) + ".log"), now - std::chrono::hours(20 - i));
    DefaultFileWriter writer(folder.path(), fixedClock(START));
    EXPECT_EQ(logFiles(folder.path(), "GENERAL").size(), 10u);
    // Of the 14 files the five oldest, 0 to 4, are deleted; the nine left and the new one make 10.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(fs::exists(folder.path() / ("GENERAL_" + std::to_string(i) + ".log")));
}

TEST_F(LogFileWriterTest, UnwritableFolderWarnsOnceThenIgnoresEntries) {
    // A plain file stands where a parent folder is needed, so the log folder cannot be created.
    const fs::path notAFolder = folder.path() / "blocked";
    std::ofstream(notAFolder) << "a file where the folder should be";
    DefaultFileWriter writer(notAFolder / "logs", fixedClock(START));
    EXPECT_FALSE(writer.IsUsable());
    writer.Write({"A"}, "lost");
    writer.Write({"A"}, "lost again");
    // The whole list is compared, so this also proves that neither write added a line of its own.
    EXPECT_EQ(platform.lines(), (std::vector<PlatformLogRecorder::Line>{
                                    {engine::LogLevel::Warning, "Error during file creation (GENERAL)"}}));
}

TEST_F(LogFileWriterTest, MisconfiguredWritersReportAndStayUnusable) {
    // A name of two spaces counts as empty. The message shows it as it is, hence the two spaces
    // between the brackets.
    UnguardedWriter blankName("  ", folder.path());
    EXPECT_FALSE(blankName.IsUsable());
    EXPECT_EQ(platform.count("BaseFileName or FolderPath is null or empty (  )"), 1);

    UnguardedWriter neverCreated("LATE", folder.path(), false);
    // The write reports the missing CreateFile call and does not throw.
    neverCreated.WriteText("x");
    EXPECT_EQ(platform.count("CreateFile should be called before Write (LATE)"), 1);
}

} // namespace logging_test
