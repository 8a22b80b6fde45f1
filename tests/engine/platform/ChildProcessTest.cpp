/*
 * Runs real child processes and checks that their output lines, exit codes and start failures come
 * back as promised, then does the same for the desktop opener built on top of them. Most children
 * are a small helper program whose first argument selects what it prints and how it ends. Handlers
 * are attached with record() before start(), and their results arrive through the main-thread
 * queue, so tests wait in drainUntil() before they look at anything. The launcher tests change
 * PATH and other environment variables of the whole test process and put them back in TearDown().
 */
#include "engine/platform/ChildProcess.h"
#include "engine/platform/DesktopLauncher.h"
#include "engine/platform/FreeSpace.h"

#include "engine/core/MainThreadQueue.h"

#include "LogCapture.h"
#include "MainThreadQueueTest.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string HELPER = CHILD_PROCESS_HELPER;

// What the handlers have seen. Exits are kept in a list, so that a second exit report would show
// up instead of overwriting the first; linesBeforeExit turns false for good once a line arrives
// after an exit.
struct Recorded {
    std::vector<std::string> lines;
    std::vector<int> exits;
    bool linesBeforeExit = true;
};

// Both handlers hold a reference to `out`, so it must still exist whenever a drain can run them.
void record(ChildProcess& child, Recorded& out) {
    child.onOutputLine([&out](const std::string& line) {
        if (!out.exits.empty()) out.linesBeforeExit = false;
        out.lines.push_back(line);
    });
    child.onExit([&out](int code) { out.exits.push_back(code); });
}

using ChildProcessTest = test::MainThreadQueueTest;

TEST_F(ChildProcessTest, DeliversEveryLineThenTheExitCodeOnTheMainThread) {
    ChildProcess child;
    Recorded seen;
    record(child, seen);
    ASSERT_TRUE(child.start({HELPER, "lines", "5000", "7"}));
    EXPECT_TRUE(child.isRunning());
    EXPECT_GT(child.pid(), 0);
    EXPECT_TRUE(seen.lines.empty()) << "nothing is handed over before the queue is drained";

    ASSERT_TRUE(drainUntil([&] { return !child.isRunning(); }));
    // This has to be an assertion that stops the test, because the loop below indexes all 5000
    // entries.
    ASSERT_EQ(seen.lines.size(), 5000u);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(seen.lines[static_cast<std::size_t>(i)], "line " + std::to_string(i + 1));
    EXPECT_EQ(seen.exits, std::vector<int>{7});
    EXPECT_TRUE(seen.linesBeforeExit);
    EXPECT_EQ(child.exitCode(), 7);
    EXPECT_FALSE(child.kill()) << "an exited child cannot be killed";
}

TEST_F(ChildProcessTest, ArgumentsReachTheChildUntouchedWithoutAShell) {
    // Each entry is something a shell would alter: split at the space, run, treat as a second
    // command, unquote, expand to file names, or drop because it is empty. The helper prints one
    // argument per line, so none of them may contain a newline.
    const std::vector<std::string> tricky = {"two words", "$(touch /tmp/caiet-pwned)", "; echo no", "'\"", "*", ""};
    std::vector<std::string> argv = {HELPER, "args"};
    argv.insert(argv.end(), tricky.begin(), tricky.end());
    ChildProcess child;
    Recorded seen;
    record(child, seen);
    ASSERT_TRUE(child.start(argv));
    ASSERT_TRUE(drainUntil([&] { return child.exitCode().has_value(); }));
    EXPECT_EQ(seen.lines, tricky);
    // The substitution in the second argument would have created this file if it had been run.
    EXPECT_FALSE(fs::exists("/tmp/caiet-pwned"));
}

TEST_F(ChildProcessTest, SplitsCrLfAndPassesALastLineWithoutNewline) {
    ChildProcess child;
    Recorded seen;
    record(child, seen);
    ASSERT_TRUE(child.start({HELPER, "mixed"}));
    ASSERT_TRUE(drainUntil([&] { return child.exitCode().has_value(); }));
    // The output is "crlf\r\n\ntail": the \r is removed with the line end, the empty line is kept,
    // and the end of output closes the last line.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"crlf", "", "tail"}));
    EXPECT_EQ(child.exitCode(), 0);
}

TEST_F(ChildProcessTest, ProgramsAreFoundOnPath) {
    ChildProcess child;
    Recorded seen;
    record(child, seen);
    // The name has no slash, so it must be looked up on PATH. The doubled backslash passes \n as
    // two characters, which the printf program itself turns into a line end.
    ASSERT_TRUE(child.start({"printf", "%s|%s\\n", "a b", "c"}));
    ASSERT_TRUE(drainUntil([&] { return child.exitCode().has_value(); }));
    EXPECT_EQ(seen.lines, std::vector<std::string>{"a b|c"});
}

TEST_F(ChildProcessTest, KillEndsARunningChild) {
    ChildProcess child;
    Recorded seen;
    record(child, seen);
    ASSERT_TRUE(child.start({HELPER, "wait"}));
    // Once "ready" has arrived the helper is past its start and about to pause forever, so only
    // the kill can end it.
    ASSERT_TRUE(drainUntil([&] { return !seen.lines.empty(); }));
    EXPECT_EQ(seen.lines, std::vector<std::string>{"ready"});
    EXPECT_TRUE(child.isRunning());
    EXPECT_TRUE(child.kill());
    ASSERT_TRUE(drainUntil([&] { return !child.isRunning(); }));
    // Death by a signal is reported as the negative signal number, here SIGKILL, 9.
    EXPECT_EQ(child.exitCode(), -9);
    EXPECT_EQ(seen.exits, std::vector<int>{-9});
}

TEST_F(ChildProcessTest, DestroyingTheObjectKillsTheChildAndSilencesItsHandlers) {
    // Declared outside the block because it is inspected after the child object is gone.
    Recorded seen;
    int pid = -1;
    {
        ChildProcess child;
        record(child, seen);
        ASSERT_TRUE(child.start({HELPER, "wait"}));
        pid = child.pid();
        ASSERT_TRUE(drainUntil([&] { return !seen.lines.empty(); }));
    }
    // Signal 0 sends nothing and only checks that the process exists. A killed child that nobody
    // has waited for would still count as existing, so failure here also proves the reaping.
    EXPECT_NE(::kill(pid, 0), 0) << "the child was killed and reaped";
    // Runs whatever the child may have left in the queue; none of it may reach the handlers.
    MainThreadQueue::instance().drain();
    EXPECT_TRUE(seen.exits.empty());
}

TEST_F(ChildProcessTest, DiscardedOutputStillReportsTheExit) {
    ChildProcess child;
    Recorded seen;
    record(child, seen);
    ASSERT_TRUE(child.start({HELPER, "lines", "3", "4"}, ChildProcess::Output::Discard));
    ASSERT_TRUE(drainUntil([&] { return !child.isRunning(); }));
    // The helper did print three lines, but with Discard none is handed over, while the exit still
    // is.
    EXPECT_TRUE(seen.lines.empty());
    EXPECT_EQ(child.exitCode(), 4);
}

TEST_F(ChildProcessTest, StartFailuresAreReported) {
    test::LogCapture log;
    ChildProcess missing;
    EXPECT_FALSE(missing.start({"/nonexistent/program", "x"}));
    EXPECT_FALSE(missing.isRunning());
    EXPECT_EQ(log.find(LogLevel::Error, "could not start \"/nonexistent/program\"").size(), 1u);
    ChildProcess notOnPath;
    EXPECT_FALSE(notOnPath.start({"caiet-no-such-program"}));

    ChildProcess misuse;
    // An empty command is a programming error and throws, unlike a missing program, which returns
    // false. The object stays usable, as the next start shows.
    EXPECT_THROW(misuse.start({}), std::invalid_argument);
    ASSERT_TRUE(misuse.start({HELPER, "lines", "0", "0"}));
    // One object runs one child; a second start is refused and must leave the first child to
    // finish normally.
    EXPECT_THROW(misuse.start({HELPER, "lines", "0", "0"}), std::logic_error);
    ASSERT_TRUE(drainUntil([&] { return !misuse.isRunning(); }));
}

TEST(FreeSpace, ReportsTheBuildVolumeAndFailsForMissingPaths) {
    EXPECT_GT(freeSpaceBytes(CAIET_BUILD_DIR), 0);
    test::LogCapture log;
    // Failure is -1, which cannot be mistaken for a full disk with 0 bytes left.
    EXPECT_EQ(freeSpaceBytes("/nonexistent/caiet/folder"), -1);
    EXPECT_EQ(log.find(LogLevel::Warning, "/nonexistent/caiet/folder").size(), 1u);
}

// Puts a stand-in xdg-open (the helper under that name) first on PATH.
class DesktopLauncherTest : public ChildProcessTest {
protected:
    // PATH is replaced, not extended, so a real xdg-open of the desktop can never be started. The
    // link's target is resolved from the link's own folder, which means HELPER has to be an
    // absolute path. The variables must be set before open() is called, since the child inherits
    // them at its start.
    void SetUp() override {
        ChildProcessTest::SetUp();
        fs::create_directories(_temp.path() / "bin");
        fs::create_symlink(HELPER, _temp.path() / "bin" / "xdg-open");
        if (const char* path = std::getenv("PATH")) _oldPath = path;
        usePath((_temp.path() / "bin").string());
        setenv("FAKE_OPENER_LOG", logFile().c_str(), 1);
        unsetenv("FAKE_OPENER_EXIT");
    }
    void TearDown() override {
        usePath(_oldPath);
        unsetenv("FAKE_OPENER_LOG");
        unsetenv("FAKE_OPENER_EXIT");
        ChildProcessTest::TearDown();
    }
    void usePath(const std::string& path) { setenv("PATH", path.c_str(), 1); }
    fs::path logFile() const { return _temp.path() / "opener.log"; }

    // Waits until the opener's exit has been handed to the main thread. The stand-in exits
    // with 1 so its end shows as an error line.
    bool openerFinished(test::LogCapture& log) {
        return drainUntil([&] { return !log.find(LogLevel::Error, "DesktopLauncher: xdg-open could not open").empty(); });
    }

    std::vector<std::string> openerArguments() {
        std::vector<std::string> lines;
        std::ifstream in(logFile());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    test::TempFolder _temp;
    std::string _oldPath;
};

TEST_F(DesktopLauncherTest, PassesAddressesAsOneArgument) {
    const std::string address = "https://example.org/a b?x=1&y=$(id);z";
    test::LogCapture log;
    setenv("FAKE_OPENER_EXIT", "1", 1);
    ASSERT_TRUE(DesktopLauncher::open(address));
    ASSERT_TRUE(openerFinished(log));
    // The leading "1" shows that the space did not split the address; the text itself must arrive
    // unchanged.
    EXPECT_EQ(openerArguments(), (std::vector<std::string>{"1", address}));
}

TEST_F(DesktopLauncherTest, MakesPathsAbsolute) {
    test::LogCapture log;
    setenv("FAKE_OPENER_EXIT", "1", 1);
    ASSERT_TRUE(DesktopLauncher::open("-strange name.pdf"));
    ASSERT_TRUE(openerFinished(log));
    ASSERT_EQ(openerArguments().size(), 2u);
    // An absolute path starts with a slash, so a file name with a leading dash cannot be taken for
    // an option.
    EXPECT_EQ(openerArguments()[1], (fs::current_path() / "-strange name.pdf").string());
}

TEST_F(DesktopLauncherTest, ReportsAFailingOpenerAndAMissingOne) {
    test::LogCapture log;
    setenv("FAKE_OPENER_EXIT", "3", 1);
    // open() returns true as soon as the opener has started; its exit code 3 only appears later,
    // as a log line.
    ASSERT_TRUE(DesktopLauncher::open("/some/file.txt"));
    ASSERT_TRUE(drainUntil([&] { return !log.find(LogLevel::Error, "could not open \"/some/file.txt\"").empty(); }));
    EXPECT_EQ(log.find(LogLevel::Error, "exit code 3").size(), 1u);

    // With no xdg-open to be found on PATH the start itself fails, so this time open() returns
    // false directly.
    usePath((_temp.path() / "empty").string());
    EXPECT_FALSE(DesktopLauncher::open("/some/file.txt"));
    EXPECT_EQ(log.find(LogLevel::Error, "could not start \"xdg-open\"").size(), 1u);
    EXPECT_FALSE(DesktopLauncher::open(""));
}

} // namespace
} // namespace engine
