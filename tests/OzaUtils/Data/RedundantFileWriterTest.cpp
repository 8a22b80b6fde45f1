/*
 * Checks a writer that stores a text, verifies it and tries again on later frames when that fails.
 * WriteFile makes the first attempt at once, and a failed request waits in writes() for the frames
 * that the tests step by hand. Each attempt goes through a .tmp file and a rename, so the target
 * holds one whole text even if the process dies. The last test proves this by killing a child
 * process that writes without pause.
 */
#include "OzaUtils/Data/RedundantFileWriter.h"
#include "tests/OzaUtils/Data/FileUtilitiesFixture.h"
#include "tests/OzaUtils/Data/RedundantWriteContents.h"

#include "engine/core/GameObject.h"
#include "engine/platform/ChildProcess.h"

#include <gmock/gmock.h>

#include <csignal>
#include <random>

namespace data_test {
using OzaUtils::Data::RedundantFileWriter;
namespace fs = std::filesystem;
using ::testing::ElementsAre;

class RedundantFileWriterTest : public OzaUtils::test::FileUtilitiesFixture {
protected:
    // The spelling matches the logged text letter for letter, so both must change together.
    static std::string retrying(const fs::path& path, int count) {
        return "Write to: " + path.string() + " failed temporaraly, will retry next frame.(retry count: " +
               std::to_string(count) + ")";
    }
    static std::string givingUp(const fs::path& path) { return "Write to: " + path.string() + " failed permenantly!"; }
    // Every attempt's outcome, in order: one warning per retry, the error when it gave up.
    std::vector<std::string> reports() const {
        std::vector<std::string> texts;
        for (const auto& line : platform.lines())
            if (line.level != engine::LogLevel::Info) texts.push_back(line.text);
        return texts;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) runtime.runFrame(FRAME);
    }

    // The fixture does not create this folder. A test that leaves it out makes each write fail,
    // and creating it later lets a retry succeed.
    fs::path folder() const { return root.path() / "out"; }
    fs::path target() const { return folder() / "areas.json"; }
};

TEST_F(RedundantFileWriterTest, OneWriterOnAKeptObjectMadeAgainWhenDestroyed) {
    RedundantFileWriter* writer = RedundantFileWriter::getInstance();
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->gameObject().name(), "REDUNDANT_FILE_WRITER");
    EXPECT_TRUE(writer->gameObject().keptAcrossScenes());
    EXPECT_EQ(RedundantFileWriter::getInstance(), writer);

    runtime.replaceScene("VirtualRevista", {});
    EXPECT_EQ(RedundantFileWriter::getInstance(), writer);
    EXPECT_EQ(runtime.find("REDUNDANT_FILE_WRITER"), &writer->gameObject());

    // From here the first pointer is dangling and must not be used; getInstance has to notice that
    // its object is gone and build another.
    runtime.destroyImmediate(writer->gameObject());
    RedundantFileWriter* again = RedundantFileWriter::getInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->gameObject().isLive());
    EXPECT_EQ(runtime.find("REDUNDANT_FILE_WRITER"), &again->gameObject());
}

TEST_F(RedundantFileWriterTest, VerifiedWritesNeedNoRetry) {
    fs::create_directories(folder());
    auto* writer = RedundantFileWriter::getInstance();
    writer->WriteFile(target(), R"({"Page":"3"})", true);
    EXPECT_EQ(read(target()), R"({"Page":"3"})");

    const fs::path secret = folder() / "secret.sav";
    // The text is checked as JSON although the file holds it encrypted, so what is verified is the
    // decrypted content.
    writer->WriteFile(secret, R"({"a":"ă"})", true, true);
    EXPECT_EQ(OzaUtils::Data::Crypto().Decrypt(read(secret)), R"({"a":"ă"})");
    // Equal only because the same text and key encrypt to the same bytes each time.
    EXPECT_EQ(read(secret), OzaUtils::Data::Crypto().Encrypt(R"({"a":"ă"})"));

    writer->WriteFile(folder() / "plain.txt", "not JSON, not checked as JSON");
    EXPECT_EQ(read(folder() / "plain.txt"), "not JSON, not checked as JSON");
    EXPECT_TRUE(writer->writes().empty());
    EXPECT_TRUE(reports().empty());
    EXPECT_FALSE(fs::exists(folder() / "areas.json.tmp"));
}

TEST_F(RedundantFileWriterTest, FailingWriteIsTriedFiveTimesOnceAFrame) {
    auto* writer = RedundantFileWriter::getInstance();
    writer->WriteFile(target(), "{}", true); // its folder does not exist
    // The first attempt was made inside WriteFile, before a frame ran, and its warning carries the
    // count 0.
    EXPECT_THAT(reports(), ElementsAre(retrying(target(), 0)));
    ASSERT_EQ(writer->writes().size(), 1u);
    EXPECT_EQ(writer->writes()[0].path, target());

    frames(1);
    EXPECT_THAT(reports(), ElementsAre(retrying(target(), 0), retrying(target(), 1)));
    // One attempt in WriteFile and four on the following frames make five. The last logs the error
    // instead of a warning, and the frames after it add nothing.
    frames(10);
    EXPECT_THAT(reports(), ElementsAre(retrying(target(), 0), retrying(target(), 1), retrying(target(), 2),
                                       retrying(target(), 3), givingUp(target())));
    EXPECT_TRUE(writer->writes().empty());
    EXPECT_FALSE(fs::exists(target()));
}

TEST_F(RedundantFileWriterTest, RetrySucceedsOnceTheFolderExists) {
    auto* writer = RedundantFileWriter::getInstance();
    writer->WriteFile(target(), R"({"Page":"1"})", true);
    frames(1);
    // The attempts at counts 0 and 1 have failed by now, so the next frame makes the third one,
    // which finds the folder and ends the request without a further report.
    fs::create_directories(folder());
    frames(1);
    EXPECT_EQ(read(target()), R"({"Page":"1"})");
    EXPECT_TRUE(writer->writes().empty());
    frames(5);
    EXPECT_THAT(reports(), ElementsAre(retrying(target(), 0), retrying(target(), 1)));
}

TEST_F(RedundantFileWriterTest, TextThatIsNotJsonFailsTheCheckEveryTime) {
    fs::create_directories(folder());
    RedundantFileWriter::getInstance()->WriteFile(target(), "{\"cut short\":", true);
    frames(6);
    EXPECT_THAT(reports(), ElementsAre(retrying(target(), 0), retrying(target(), 1), retrying(target(), 2),
                                       retrying(target(), 3), givingUp(target())));
    // The check comes after the rename, so a text that fails it still ends up in the file.
    EXPECT_EQ(read(target()), "{\"cut short\":");
}

TEST_F(RedundantFileWriterTest, NewRequestCancelsTheOlderRetrySoOldNeverLandsAfterNew) {
    auto* writer = RedundantFileWriter::getInstance();
    const fs::path other = root.path() / "elsewhere" / "list.json";
    writer->WriteFile(target(), R"({"version":"old"})", true);
    writer->WriteFile(other, R"({"other":"1"})", true);
    ASSERT_EQ(writer->writes().size(), 2u);

    fs::create_directories(folder());
    // The old text is still waiting for its next frame. If it were not dropped here, that retry
    // would now find the folder and overwrite the new version.
    writer->WriteFile(target(), R"({"version":"new"})", true);
    ASSERT_EQ(writer->writes().size(), 1u) << "only the other path's retry is still pending";
    EXPECT_EQ(writer->writes()[0].path, other);
    frames(8);
    EXPECT_EQ(read(target()), R"({"version":"new"})");
    // The first two entries come from the calls themselves. The eight frames then use up the other
    // path's four remaining attempts, undisturbed by the cancelled one.
    EXPECT_THAT(reports(), ElementsAre(retrying(target(), 0), retrying(other, 0), retrying(other, 1),
                                       retrying(other, 2), retrying(other, 3), givingUp(other)));
}

TEST_F(RedundantFileWriterTest, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    makeUndeletable(target()); // a folder holds the file's place, so the rename fails
    RedundantFileWriter::getInstance()->WriteFile(target(), "{}", true);
    frames(6);
    EXPECT_EQ(reports().back(), givingUp(target()));
    EXPECT_EQ(read(target() / "inside"), "x");
    EXPECT_FALSE(fs::exists(folder() / "areas.json.tmp"));
}

TEST_F(RedundantFileWriterTest, EmptyTextCannotBeEncrypted) {
    fs::create_directories(folder());
    // The exception reaches the caller directly and is not turned into a retry, and it comes
    // before the target is touched.
    EXPECT_THROW(RedundantFileWriter::getInstance()->WriteFile(target(), "", false, true), std::invalid_argument);
    EXPECT_FALSE(fs::exists(target()));
}

// A writer process killed at varied moments leaves the file holding one whole text: the
// last one it reported or the one it was writing.
TEST_F(RedundantFileWriterTest, KilledWriterLeavesTheLastOrNextTextWhole) {
    fs::create_directories(folder());
    // The seed fixes the waits chosen, while the scheduling of the processes still varies the
    // moment of each kill.
    std::mt19937 random(20240611);
    int last = 0;
    for (int kill = 0; kill < 40; ++kill) {
        engine::ChildProcess writer;
        int reported = last;
        int lines = 0;
        writer.onOutputLine([&](const std::string& line) {
            reported = std::stoi(line);
            ++lines;
        });
        // The child goes on from the number after the one found in the file, so each round
        // overwrites a known text.
        ASSERT_TRUE(writer.start({REDUNDANT_WRITER, target().string(), std::to_string(last + 1)}));
        const int wanted = 1 + static_cast<int>(random() % 3);
        ASSERT_TRUE(drainUntil([&] { return lines >= wanted || !writer.isRunning(); })) << "kill " << kill;
        // Up to three milliseconds more, so that the kill can land in different steps of a write.
        // The loop spins because a sleep would be too coarse for this.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 3000);
        while (std::chrono::steady_clock::now() < until) {}
        writer.kill();
        // Draining also delivers lines printed just before the kill, which brings the reported
        // number up to date.
        ASSERT_TRUE(drainUntil([&] { return !writer.isRunning(); }));
        // A negative code means the process ended by that signal. An exit with 1 would mean that a
        // write did not verify at once or that printing failed.
        ASSERT_EQ(writer.exitCode(), -SIGKILL) << "kill " << kill << ": the writer stopped on its own";

        const std::string stored = read(target());
        const auto start = stored.find("\"number\":\"");
        ASSERT_NE(start, std::string::npos) << "kill " << kill << ": " << stored.size() << " bytes";
        // The marker is ten characters long, so the digits start right after it, and stoi stops at
        // the closing quote.
        const int number = std::stoi(stored.substr(start + 10));
        // The kill can fall after the rename but before the number is printed. With 7 reported,
        // the file may therefore hold 7 or 8.
        EXPECT_TRUE(number == reported || number == reported + 1)
            << "kill " << kill << ": holds " << number << " after " << reported << " was reported";
        EXPECT_EQ(stored, OzaUtils::test::redundantWriteContents(number)) << "kill " << kill << ": a torn text";
        // Taken from the file and not from the report, since the file may be one ahead.
        last = number;
        // The checks above do not stop the loop, and further rounds would build on a bad file.
        if (HasFailure()) break;
    }
}

} // namespace data_test
