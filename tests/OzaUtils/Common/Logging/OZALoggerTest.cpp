/*
 * Drives the central logger, which passes entries to a list of back ends: the platform log, the
 * files and any added by a test. It also captures platform lines written by other code and stores
 * them in the file without sending them back to the platform. Most tests dispatch an entry, then
 * compare what the platform recorder holds with what the general file holds, since the two show
 * severity, tags and context differently. The last test uses the static forms and so a logger
 * shared by the whole process.
 */
#include "OzaUtils/Common/Logging/OZALogger.h"

#include "OzaUtils/Common/Logging/CommonTags.h"
#include "OzaUtils/Common/Logging/FilteredLogger.h"
#include "tests/OzaUtils/Common/Logging/FixedClock.h"
#include "tests/OzaUtils/Common/Logging/LogFolder.h"
#include "tests/OzaUtils/PlatformLogRecorder.h"
#include "tests/engine/platform/TempFolder.h"

#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace logging_test {
using namespace OzaUtils::Common::Logging;
using OzaUtils::test::entriesOf;
using OzaUtils::test::firstLine;
using OzaUtils::test::logFiles;
using OzaUtils::test::readText;
using Severity = OZALogger::Severity;
using engine::LogLevel;

// Remembers the first lines of what it received.
class RecordingLogger : public FilteredLogger {
public:
    using FilteredLogger::FilteredLogger;
    // The letter in front records which of the four methods was called, so a test sees the chosen
    // severity as well as the text.
    void LogError(const Tags& tags, std::string_view message) override { add("E", tags, message); }
    void LogException(const Tags& tags, const std::exception& e) override { add("X", tags, e.what()); }
    void LogWarning(const Tags& tags, std::string_view message) override { add("W", tags, message); }
    void Log(const Tags& tags, std::string_view message) override { add("I", tags, message); }
    std::vector<std::string> received;

private:
    void add(const char* kind, const Tags& tags, std::string_view message) {
        received.push_back(std::string(kind) + " " + WriteTag(tags, message));
    }
};

// Just the plain Log throws, so a test must dispatch with severity Info and tag A to set off the
// failure.
class ThrowingLogger : public RecordingLogger {
public:
    ThrowingLogger() : RecordingLogger(Tags{"A"}) {}
    void Log(const Tags&, std::string_view) override { throw std::runtime_error("back end broke"); }
};

class OZALoggerTest : public ::testing::Test {
protected:
    // The logger is declared last and so destroyed first, while its folder and the platform
    // recorder still exist.
    engine::test::TempFolder folder;
    OzaUtils::test::PlatformLogRecorder platform;
    OZALogger logger{folder.path(), OzaUtils::test::fixedClock(OzaUtils::test::localTime(2026, 12, 18, 9, 5, 40))};

    // Asks the logger for the path of its file rather than searching the folder, and drops the
    // stack lines, which differ from call to call.
    std::vector<std::string> fileEntries() {
        std::vector<std::string> lines;
        for (const std::string& entry : entriesOf(readText(logger.GetFileLogger().GetDefaultFileWriter().FullFilePath())))
            lines.push_back(firstLine(entry));
        return lines;
    }
};

TEST_F(OZALoggerTest, TaggedEntryReachesPlatformOnceAndGeneralFileOnce) {
    // The entry also becomes a platform line, and platform lines are captured into the file. A
    // single file entry shows that the logger's own line is not captured a second time.
    logger.Dispatch(Severity::Info, "x", CommonTags::FILE_TAG, false);
    EXPECT_EQ(platform.lines(), (std::vector<OzaUtils::test::PlatformLogRecorder::Line>{{LogLevel::Info, "[SAVE_FILE] x"}}));
    EXPECT_EQ(fileEntries(), std::vector<std::string>{"[09-05-40][SAVE_FILE] x"});
}

TEST_F(OZALoggerTest, OtherCodesPlatformLinesAreCapturedIntoTheFileOnly) {
    engine::Log::warning("w");
    engine::Log::error("e");
    engine::Log::info("i");
    EXPECT_EQ(platform.lines().size(), 3u) << "the default logger must not echo captured lines";
    // A captured line gets its severity as a tag, except for info, which has none: "i" follows the
    // time directly.
    EXPECT_EQ(fileEntries(), (std::vector<std::string>{"[09-05-40][WARNING] w", "[09-05-40][ERROR] e", "[09-05-40]i"}));
}

TEST_F(OZALoggerTest, UntaggedEntryIsTheBareMessageAndContextIsShown) {
    logger.Dispatch(Severity::Warning, "plain", {}, false);
    // The context is added in brackets after the message on the platform, while the first line in
    // the file leaves it out. The severity is the other way round: a tag in the file, a log level
    // on the platform.
    const LogContext context("Book/Page3");
    logger.Dispatch(Severity::Error, "broken", {"A", "B"}, false, &context);
    EXPECT_EQ(platform.lines(), (std::vector<OzaUtils::test::PlatformLogRecorder::Line>{
                                    {LogLevel::Warning, "plain"}, {LogLevel::Error, "[A][B] broken (Book/Page3)"}}));
    EXPECT_EQ(fileEntries(), (std::vector<std::string>{"[09-05-40][WARNING] plain", "[09-05-40][ERROR][A][B] broken"}));
}

TEST_F(OZALoggerTest, ExceptionsKeepTheirTypeAndTags) {
    // On the platform an exception is an Error line without a severity tag. In the file it is
    // marked EXCEPTION in place of ERROR.
    logger.DispatchException(std::runtime_error("boom"), "NET", false);
    EXPECT_EQ(platform.texts(LogLevel::Error), std::vector<std::string>{"[NET] std::runtime_error: boom"});
    EXPECT_EQ(fileEntries(), std::vector<std::string>{"[09-05-40][EXCEPTION][NET] std::runtime_error: boom"});
}

TEST_F(OZALoggerTest, CapturedEntriesReachOnlyBackEndsThatAcceptCaptures) {
    // Captured warnings are tagged WARNING before filtering, so a logger for that tag receives
    // them along with entries that were dispatched with the tag.
    auto warnings = std::make_shared<RecordingLogger>(Tags{"WARNING"});
    logger.RegisterLogger(warnings);
    engine::Log::warning("disk low");
    logger.Dispatch(Severity::Warning, "own", "WARNING", false);
    EXPECT_EQ(warnings->received, (std::vector<std::string>{"W [WARNING] disk low", "W [WARNING] own"}));
}

TEST_F(OZALoggerTest, RegistryKeepsOneRegistrationAndReportsMisuse) {
    auto extra = std::make_shared<RecordingLogger>(Tags{"A"});
    logger.RegisterLogger(extra);
    logger.RegisterLogger(extra);
    EXPECT_EQ(platform.count("Logger already registered"), 1);
    // The default logger, the file logger and the extra one; the second registration added
    // nothing.
    EXPECT_EQ(logger.Loggers().size(), 3u);

    logger.RemoveLogger(extra);
    // Removing a logger twice is reported on the platform, whereas removing null throws.
    logger.RemoveLogger(extra);
    EXPECT_EQ(platform.count("Logger not registered"), 1);
    EXPECT_THROW(logger.RemoveLogger(nullptr), std::invalid_argument);

    logger.RemoveLogger<DefaultLogger>();
    EXPECT_EQ(platform.count("Removing default logger"), 2) << "once for the type, once for the logger";
    // With the default and the extra logger gone, the file logger is the one left.
    ASSERT_EQ(logger.Loggers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<File::FileLogger>(logger.Loggers()[0]));
}

TEST_F(OZALoggerTest, FailingBackEndNeitherEscapesNorStopsTheOthers) {
    logger.RegisterLogger(std::make_shared<ThrowingLogger>());
    // Registered after the failing back end, so it would miss the entry if the exception ended the
    // loop.
    auto after = std::make_shared<RecordingLogger>(Tags{"A"});
    logger.RegisterLogger(after);
    EXPECT_NO_THROW(logger.Dispatch(Severity::Info, "m", "A", false));
    EXPECT_EQ(after->received, std::vector<std::string>{"I [A] m"});
    EXPECT_EQ(platform.count("A logger back end failed: std::runtime_error: back end broke"), 1);
    EXPECT_EQ(fileEntries(), std::vector<std::string>{"[09-05-40][A] m"}) << "the failure report is not captured";
}

TEST_F(OZALoggerTest, UnknownCaptureTypeIsKeptAsAnError) {
    // The value 42 stands for a type the logger does not know. Its text must still be stored,
    // marked ERROR and with no second tag, while the two known types below add a tag of their own.
    EXPECT_NO_THROW(logger.HandleCapture("odd", static_cast<OZALogger::CaptureType>(42)));
    logger.HandleCapture("asserted", OZALogger::CaptureType::Assert);
    logger.HandleCapture("thrown", OZALogger::CaptureType::Exception);
    EXPECT_EQ(fileEntries(), (std::vector<std::string>{"[09-05-40][ERROR] odd", "[09-05-40][ERROR][ASSERT] asserted",
                                                       "[09-05-40][ERROR][EXCEPTION] thrown"}));
}

TEST_F(OZALoggerTest, FileWriterRegistrationThroughTheLogger) {
    // The refusal writes two lines, one naming the default writer and one saying that nothing was
    // registered. The failed removal below repeats the second, which brings its count to 2.
    logger.RegisterFileWriter<File::DefaultFileWriter>();
    EXPECT_EQ(platform.count("DefaultFileWriter cannot be registered"), 1);
    EXPECT_EQ(platform.count("File writer not registered"), 1);
    EXPECT_FALSE(logger.RemoveFileWriter<File::DefaultFileWriter>());
    EXPECT_EQ(platform.count("File writer not registered"), 2);
}

// The static forms go through the process-wide logger, whose files live in the
// persistent data folder.
TEST(OZALoggerInstanceTest, StaticFormsWriteThroughTheProcessLogger) {
    engine::test::TempFolder root;
    // The root is redirected before the first static call so that the shared logger's file lands
    // in the temporary folder, where the test expects exactly one.
    engine::Paths::setRootOverride(root.path());
    OzaUtils::test::PlatformLogRecorder platform;
    OZALogger::Log("x", CommonTags::FILE_TAG);
    OZALogger::LogWarning("careful", {"A", "b"});
    OZALogger::LogError("bad", LogContext("Dialog"), "UI");
    EXPECT_EQ(platform.lines(), (std::vector<OzaUtils::test::PlatformLogRecorder::Line>{
                                    {LogLevel::Info, "[SAVE_FILE] x"},
                                    {LogLevel::Warning, "[A][b] careful"},
                                    {LogLevel::Error, "[UI] bad (Dialog)"}}));
    const auto files = logFiles(engine::Paths::persistentData(), "GENERAL");
    ASSERT_EQ(files.size(), 1u);
    const auto entries = entriesOf(readText(files[0]));
    ASSERT_EQ(entries.size(), 3u);
    // This logger is not given the fixed clock, so the times are unknown and just the line ends
    // are compared.
    EXPECT_TRUE(firstLine(entries[0]).ends_with("][SAVE_FILE] x"));
    // The file writes tags in capitals, so b becomes B, while the platform line above keeps b.
    EXPECT_TRUE(firstLine(entries[1]).ends_with("][WARNING][A][B] careful"));
    EXPECT_TRUE(firstLine(entries[2]).ends_with("][ERROR][UI] bad"));
    engine::Paths::setRootOverride({});
}

} // namespace logging_test
