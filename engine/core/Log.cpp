/*
 * Sends each line to stderr, if level and switch allow, and then to every observer. All state sits
 * in one shared LogState. Its mutex guards the observer list and the id counter, while the stderr
 * settings are atomics read without the lock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct ObserverEntry {
    int id;
    // Shared so that a snapshot in write() keeps the callable alive if it is removed meanwhile.
    std::shared_ptr<Log::Observer> observer;
};

struct LogState {
    std::mutex mutex;
    std::vector<ObserverEntry> observers;
    int nextId = 1;
    std::atomic<int> stderrLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> stderrEnabled{true};
};

LogState& state() {
    // Built on first use, so logging works even during static initialisation.
    static LogState s;
    return s;
}

} // namespace

std::string_view toString(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

std::optional<LogLevel> parseLogLevel(std::string_view text) {
    // The match is exact: "warning" is accepted, "Warning" gives nullopt.
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (text == toString(level)) return level;
    return std::nullopt;
}

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    if (s.stderrEnabled && static_cast<int>(level) >= s.stderrLevel) {
        // Indexed by level, so the order must follow the LogLevel values.
        static constexpr const char* prefixes[] = {"", "Warning: ", "Error: "};
        // One fprintf per line keeps lines from different threads whole.
        std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)],
                     static_cast<int>(message.size()), message.data());
    }
    // Observers are called from a copy after unlocking, because one that adds or removes observers
    // would otherwise deadlock on the mutex. A removed observer may still receive a line already
    // under way.
    std::vector<std::shared_ptr<Observer>> snapshot;
    {
        std::lock_guard lock(s.mutex);
        snapshot.reserve(s.observers.size());
        for (auto& entry : s.observers) snapshot.push_back(entry.observer);
    }
    for (auto& observer : snapshot) {
        try {
            (*observer)(level, message);
        } catch (...) {
            // An observer's failure must never escape a logging call.
        }
    }
}

void Log::exception(std::string_view where, std::exception_ptr error) {
    try {
        // Rethrowing is how the type and message are recovered; error must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        write(LogLevel::Error, "Exception in " + std::string(where) + ": " + e.what());
    } catch (...) {
        write(LogLevel::Error, "Unknown exception in " + std::string(where));
    }
}

int Log::addObserver(Observer observer) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Ids count upwards and are not reused, so removing an old id cannot hit a newer observer.
    int id = s.nextId++;
    s.observers.push_back({id, std::make_shared<Observer>(std::move(observer))});
    return id;
}

void Log::removeObserver(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.observers, [id](const ObserverEntry& e) { return e.id == id; });
}

void Log::setStderrLevel(LogLevel level) { state().stderrLevel = static_cast<int>(level); }
void Log::setStderrEnabled(bool enabled) { state().stderrEnabled = enabled; }

} // namespace engine
