#pragma once
// A child process started from an argument vector (never through a shell). A reader thread
// collects its standard output line by line and hands every line, then the exit, to the main
// thread through MainThreadQueue, so handlers run on the main thread in order.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ChildProcess {
public:
    using LineHandler = std::function<void(const std::string& line)>;
    using ExitHandler = std::function<void(int exitCode)>;

    ChildProcess();
    // Kills a child that still runs; no handler runs after this.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // A line is passed without its "\n" (or "\r\n"); a last line without one is passed too.
    void onOutputLine(LineHandler handler);
    void onExit(ExitHandler handler);

    enum class Output {
        Lines,   // standard output is read and handed over line by line
        Discard, // standard output goes to /dev/null
    };

    // Starts argv[0] (searched on PATH when it has no '/') with the arguments argv[1...].
    // Standard input is /dev/null; standard error is shared with this process. False (and an
    // error in the log) when it cannot be started. Throws std::invalid_argument for an empty
    // argv and std::logic_error when this object already started a child.
    bool start(const std::vector<std::string>& argv, Output output = Output::Lines);

    // True from a successful start until the exit has been handed to the main thread.
    bool isRunning() const;
    // Once the exit has been handed over: the exit status, or -N when signal N ended the child.
    std::optional<int> exitCode() const;
    // Sends SIGKILL. False when there is no child that could still receive it.
    bool kill();
    // The child's process id, or -1 before start.
    int pid() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace engine
