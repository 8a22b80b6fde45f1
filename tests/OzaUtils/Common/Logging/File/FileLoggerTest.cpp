/*
 * Logs through a file logger into a temporary folder, then reads the files back to see which
 * writer took which entry. Entries land in the general file and, when a tag matches, also in the
 * file of a special writer registered through a factory function. The tests also pin down the
 * severity tag put before the caller's tags, and the rules for adding and removing writers.
 */
#include "OzaUtils/Common/Logging/File/FileLogger.h"

#include "tests/OzaUtils/Common/Logging/FixedClock.h"
#include "tests/OzaUtils/Common/Logging/LogFolder.h"
#include "tests/OzaUtils/PlatformLogRecorder.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace logging_test {
using namespace OzaUtils::Common::Logging;
using namespace OzaUtils::Common::Logging::File;
using namespace OzaUtils::test;
namespace fs = std::filesystem;

class NetworkWriter : public LogFileWriter {
public:
    // CreateFile is called here because the overrides below, FolderPath among them, are not yet in
    // force while the base constructor runs. By this point _folder is set as well.
    explicit NetworkWriter(fs::path folder) : LogFileWriter("NETWORK"), _folder(std::move(folder)) { CreateFile(); }
    std::optional<std::set<std::string>> HandledTags() const override { return std::set<std::string>{"NET", "HTTP"}; }
    bool GuardFileCount() const override { return true; }
    int MaxFileCount() const override { return 10; }
    fs::path FolderPath() const override { return _folder; }

private:
    fs::path _folder;
};

class TaglessWriter : public NetworkWriter {
public:
    using NetworkWriter::NetworkWriter;
    // A missing optional differs from an empty set: it gives no tag list at all, and registration
    // refuses such a writer.
    std::optional<std::set<std::string>> HandledTags() const override { return std::nullopt; }
};

TEST(FileLoggerTest, AddTagPutsTheSeverityInFrontOnce) {
    EXPECT_EQ(FileLogger::AddTag({}, "WARNING"), Tags{"WARNING"});
    EXPECT_EQ(FileLogger::AddTag("SAVE_FILE", "WARNING"), (Tags{"WARNING", "SAVE_FILE"}));
    EXPECT_EQ(FileLogger::AddTag("WARNING", "WARNING"), Tags{"WARNING"});
    // A blank severity adds no tag.
    EXPECT_EQ(FileLogger::AddTag("A", " "), Tags{"A"});
}

class FileLoggerWritersTest : public ::testing::Test {
protected:
    engine::test::TempFolder folder;
    PlatformLogRecorder platform;
    FileLogger logger{folder.path(), fixedClock(localTime(2026, 12, 18, 9, 5, 40))};
    std::function<std::shared_ptr<NetworkWriter>(fs::path)> makeNetwork = [](fs::path f) {
        return std::make_shared<NetworkWriter>(std::move(f));
    };

    // The network writer is built without the fixed clock, so its times vary. Cutting the first 10
    // characters, the length of [09-05-40], leaves text that can be compared for both kinds of
    // file.
    std::vector<std::string> firstLines(const std::string& kind) {
        std::vector<std::string> lines;
        for (const auto& file : logFiles(folder.path(), kind))
            for (const auto& entry : entriesOf(readText(file))) lines.push_back(firstLine(entry).substr(10));
        return lines;
    }
};

TEST_F(FileLoggerWritersTest, TaggedEntriesAlsoGoToTheirSpecialWriterOnce) {
    ASSERT_TRUE((logger.RegisterWriter<fs::path, NetworkWriter>(folder.path(), makeNetwork)));
    // Both tags belong to the network writer, yet its file must hold the entry once, not once per
    // matching tag.
    logger.LogWarning({"NET", "HTTP"}, "timeout");
    logger.Log({"UI"}, "click");
    EXPECT_EQ(firstLines("NETWORK"), std::vector<std::string>{"[WARNING][NET][HTTP] timeout"});
    EXPECT_EQ(firstLines("GENERAL"), (std::vector<std::string>{"[WARNING][NET][HTTP] timeout", "[UI] click"}));
}

TEST_F(FileLoggerWritersTest, RegistrationRulesAndRemoval) {
    EXPECT_TRUE((logger.RegisterWriter<fs::path, NetworkWriter>(folder.path(), makeNetwork)));
    EXPECT_FALSE((logger.RegisterWriter<fs::path, NetworkWriter>(folder.path(), makeNetwork))) << "one per type";
    EXPECT_FALSE(logger.RegisterWriter<DefaultFileWriter>());
    EXPECT_EQ(platform.count("DefaultFileWriter cannot be registered"), 1);

    std::function<std::shared_ptr<TaglessWriter>(fs::path)> makeTagless = [](fs::path f) {
        return std::make_shared<TaglessWriter>(std::move(f));
    };
    EXPECT_FALSE((logger.RegisterWriter<fs::path, TaglessWriter>(folder.path(), makeTagless)));
    EXPECT_EQ(platform.count("Custom file writers must have non null HandledTags"), 1);

    // The first call takes the writer out, so the second finds none. The default writer cannot be
    // removed.
    EXPECT_TRUE(logger.RemoveWriter<NetworkWriter>());
    EXPECT_FALSE(logger.RemoveWriter<NetworkWriter>());
    EXPECT_FALSE(logger.RemoveWriter<DefaultFileWriter>());
    logger.Log({"NET"}, "after removal");
    EXPECT_TRUE(firstLines("NETWORK").empty());
}

TEST_F(FileLoggerWritersTest, ExceptionEntriesCarryTheirFullText) {
    // The severity tag is EXCEPTION here, not ERROR, and the message is built from the type name
    // and what().
    logger.LogException({"IO"}, std::invalid_argument("bad path"));
    logger.LogError({}, "plain");
    EXPECT_EQ(firstLines("GENERAL"),
              (std::vector<std::string>{"[EXCEPTION][IO] std::invalid_argument: bad path", "[ERROR] plain"}));
}

} // namespace logging_test
