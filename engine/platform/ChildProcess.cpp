/*
 * Spawns one child per object and watches it from a reader thread. That thread polls the output
 * pipe and a pidfd, cuts the output into lines, reaps the child and posts each result to the main
 * thread queue, the exit last. Both sides share a State through shared_ptr, so queued tasks stay
 * valid after the ChildProcess is gone, though the abandoned flag stops them from doing anything.
 * The mutex keeps kill and the reaping apart.
 */
#include "engine/platform/ChildProcess.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
// glibc 2.36's header lacks the extern "C" guards.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace engine {

struct ChildProcess::State {
    // Shared with the reader thread.
    std::mutex mutex;
    // Set once by a successful start and not reset after the exit, which is how a second start is
    // recognised.
    pid_t pid = -1;
    int pidfd = -1;     // open until the child is reaped, so a signal never reaches a reused pid
    int outputFd = -1;  // read end of the child's stdout, owned by the reader thread
    std::atomic<bool> abandoned{false};

    // Main thread only.
    LineHandler onLine;
    ExitHandler onExit;
    bool running = false;
    std::optional<int> exitCode;

    std::thread reader;

    // The task holds self, so the State outlives its wait in the queue; abandoned is tested when
    // the task runs, not when it is posted.
    void post(std::function<void(State&)> task, const std::shared_ptr<State>& self) {
        MainThreadQueue::instance().post([self, task = std::move(task)] {
            if (!self->abandoned) task(*self);
        });
    }

    void postLine(std::string line, const std::shared_ptr<State>& self) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        post([line = std::move(line)](State& s) {
            if (s.onLine) s.onLine(line);
        }, self);
    }

    // Splits `pending` into lines; keeps the unfinished tail.
    void postCompleteLines(std::string& pending, const std::shared_ptr<State>& self) {
        // For "ab\ncd" this posts "ab", moves start to 3 and leaves "cd" in pending for the next
        // read to complete.
        std::size_t start = 0;
        for (std::size_t newline; (newline = pending.find('\n', start)) != std::string::npos; start = newline + 1)
            postLine(pending.substr(start, newline - start), self);
        pending.erase(0, start);
    }

    // Reads what is available; false once the pipe reached its end.
    bool readAvailable(std::string& pending, const std::shared_ptr<State>& self) {
        char chunk[4096];
        for (;;) {
            // The descriptor is non-blocking, so the loop empties the pipe and then gets EAGAIN,
            // which means still open. A result of 0 is the end of the output.
            ssize_t n = ::read(outputFd, chunk, sizeof chunk);
            if (n > 0) {
                pending.append(chunk, static_cast<std::size_t>(n));
                postCompleteLines(pending, self);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            }
        }
    }

    static void readLoop(const std::shared_ptr<State>& self) {
        State& s = *self;
        std::string pending;
        bool outputOpen = s.outputFd >= 0;
        for (;;) {
            // poll skips negative descriptors. Without the -1, a finished pipe would report a
            // hang-up on every call and the loop would spin.
            pollfd fds[2] = {{s.pidfd, POLLIN, 0}, {outputOpen ? s.outputFd : -1, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                Log::error(std::string("ChildProcess: waiting for the child failed: ") + std::strerror(errno));
                break;
            }
            if (outputOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
                outputOpen = s.readAvailable(pending, self);
            // The exit is watched separately from the pipe because a grandchild may keep the write
            // end open long after the child is gone.
            if (fds[0].revents & POLLIN) {
                // The child is gone: take what it wrote, without waiting for other holders of the pipe.
                if (outputOpen) s.readAvailable(pending, self);
                break;
            }
        }
        // The last line may have ended without a newline.
        if (!pending.empty()) s.postLine(pending, self);
        if (s.outputFd >= 0) ::close(s.outputFd);
        s.outputFd = -1;

        int status = 0;
        {
            // Reaping frees the pid and the next line closes the pidfd, so kill must not run in
            // between; it sees either a usable descriptor or -1.
            std::lock_guard lock(s.mutex);
            while (::waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
            }
            ::close(s.pidfd);
            s.pidfd = -1;
        }
        // Exit status 3 gives 3; a child ended by SIGKILL, signal 9, gives -9.
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
        s.post([code](State& state) {
            // Both fields are set before the handler runs, so it already sees the child as
            // finished.
            state.running = false;
            state.exitCode = code;
            // Calls a copy, so the handler may replace onExit while it is running.
            if (auto handler = state.onExit) handler(code);
        }, self);
    }
};

ChildProcess::ChildProcess() : _state(std::make_shared<State>()) {}

ChildProcess::~ChildProcess() {
    // Set first, so tasks already queued or posted during the join do nothing. The kill then makes
    // the pidfd readable, which lets the reader finish and the join return.
    _state->abandoned = true;
    kill();
    if (_state->reader.joinable()) _state->reader.join();
}

void ChildProcess::onOutputLine(LineHandler handler) { _state->onLine = std::move(handler); }
void ChildProcess::onExit(ExitHandler handler) { _state->onExit = std::move(handler); }

bool ChildProcess::start(const std::vector<std::string>& argv, Output output) {
    if (argv.empty() || argv[0].empty()) throw std::invalid_argument("ChildProcess::start: argv must name a program");
    // A failed start leaves pid at -1, so the same object may try again.
    if (_state->pid != -1) throw std::logic_error("ChildProcess::start: this object already started a child");

    auto fail = [&](const std::string& why) {
        Log::error("ChildProcess: could not start \"" + argv[0] + "\": " + why);
        return false;
    };
    int out[2] = {-1, -1};
    if (output == Output::Lines) {
        // Close-on-exec keeps both pipe ends out of other programs this process starts; the copy
        // that dup2 makes as the child's stdout stays open.
        if (::pipe2(out, O_CLOEXEC) != 0) return fail(std::strerror(errno));
        ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output == Output::Lines) posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    // The child starts with no blocked signals, whatever the calling thread has blocked.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals); // the child must not inherit ignored signals
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // The argument array must end with a null pointer; the others point into argv, which outlives
    // the call.
    args.push_back(nullptr);
    pid_t pid = -1;
    // Returns the error number itself rather than setting errno.
    int spawnError = ::posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent drops its write end, or the reader would not see the end of the output.
    if (out[1] >= 0) ::close(out[1]);
    if (spawnError != 0) {
        if (out[0] >= 0) ::close(out[0]);
        return fail(std::strerror(spawnError));
    }

    int pidfd = ::pidfd_open(pid, 0);
    if (pidfd < 0) {
        // Saved now because the calls below may overwrite errno.
        int error = errno;
        ::kill(pid, SIGKILL); // not reaped yet, so the pid is still this child's
        ::waitpid(pid, nullptr, 0);
        if (out[0] >= 0) ::close(out[0]);
        return fail(std::string("pidfd_open: ") + std::strerror(error));
    }
    _state->pid = pid;
    _state->pidfd = pidfd;
    _state->outputFd = out[0];
    _state->running = true;
    // Started last, once every field the reader uses is in place.
    _state->reader = std::thread(&State::readLoop, _state);
    return true;
}

bool ChildProcess::isRunning() const { return _state->running; }
std::optional<int> ChildProcess::exitCode() const { return _state->exitCode; }
// Still returns the number after the exit, when the system may have given it to another process.
int ChildProcess::pid() const { return _state->pid; }

bool ChildProcess::kill() {
    std::lock_guard lock(_state->mutex);
    // Covers both the time before a start and the time after reaping.
    if (_state->pidfd < 0) return false;
    return ::pidfd_send_signal(_state->pidfd, SIGKILL, nullptr, 0) == 0;
}

} // namespace engine
