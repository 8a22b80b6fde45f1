// Whole-process start-up of the real app, headless on the built demo content: the wall time
// from spawning `caiet` to the first frame of the first scene (the cloud-services result is
// logged from that frame's update) and to the first picture of the maker's logo ("Logo shown").
// Each run starts cold, with an empty data folder; the figures are medians of the runs.
//   caiet_startup_bench [runs]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Spawns the app as a child process for each run, reads its output through a pipe and notes the
// time at which two log texts first appear. Main gives each run its own empty data folder, gathers
// both times and prints median, minimum and maximum. A run that fails or lacks either text ends
// the program with status 1, after the folders are removed.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Both marks have to match the app's log wording; if a text changes there, every run is reported
// as failed.
constexpr const char* FIRST_FRAME_MARK = "Cloud services start-up result";
constexpr const char* LOGO_MARK = "Logo shown";

// An empty value means that the mark has not been seen; once set, a time is not overwritten.
struct Run {
    std::optional<double> firstFrameMs, logoMs;
};

std::optional<Run> runOnce(const std::filesystem::path& dataRoot) {
    std::vector<std::string> args = {CAIET_APP,   "--headless", "--content", CAIET_CONTENT_DIR, "--data-root",
                                     dataRoot.string(), "--frames", "240", "--seed", "1"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must stay alive and unchanged until the
    // spawn.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Both output streams share one pipe, so a mark is found whichever stream it is written to.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The clock starts before the spawn, so creating the process is part of the figure.
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to close its write end, or read would never report the end of the output and
    // the loop below would hang.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    Run run;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // All output is kept, so a mark split over two reads is still found, with the time of the
        // second read. Two marks arriving in one read get the same time.
        pending.append(buffer, static_cast<size_t>(n));
        if (!run.firstFrameMs && pending.find(FIRST_FRAME_MARK) != std::string::npos) run.firstFrameMs = ms;
        if (!run.logoMs && pending.find(LOGO_MARK) != std::string::npos) run.logoMs = ms;
    }
    close(out[0]);
    int status = 0;
    // Waiting comes after the pipe is drained; the other way round, a child blocked on a full pipe
    // would never exit.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Seven values give the one at index 3, four give the mean of indices 1 and 2. The list must
    // not be empty, which main ensures with at least one run.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    // Zero, a negative number or text that is no number gives one run; no argument gives seven.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const auto root = std::filesystem::temp_directory_path() / ("caiet-startup-bench-" + std::to_string(getpid()));
    std::vector<double> firstFrame, logo;
    for (int i = 0; i < runs; ++i) {
        const auto dataRoot = root / std::to_string(i);
        std::filesystem::create_directories(dataRoot);
        auto run = runOnce(dataRoot);
        if (!run || !run->firstFrameMs || !run->logoMs) {
            std::fprintf(stderr, "run %d: the app failed or never reached the logo\n", i + 1);
            std::filesystem::remove_all(root);
            return 1;
        }
        firstFrame.push_back(*run->firstFrameMs);
        logo.push_back(*run->logoMs);
    }
    std::filesystem::remove_all(root);
    std::printf("cold start, median of %d headless runs:\n", runs);
    std::printf("  to the first frame of the first scene: %8.1f ms (min %.1f, max %.1f)\n", median(firstFrame),
                *std::min_element(firstFrame.begin(), firstFrame.end()),
                *std::max_element(firstFrame.begin(), firstFrame.end()));
    std::printf("  to the first frame of the logo:        %8.1f ms (min %.1f, max %.1f)\n", median(logo),
                *std::min_element(logo.begin(), logo.end()), *std::max_element(logo.begin(), logo.end()));
    return 0;
}
