#pragma once
// The platform log: information, warning and error lines to stderr, plus observers
// that see every line (the application's logger captures other code's lines this way).
// Safe to call from any thread; observers run on the calling thread, outside the lock.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view toString(LogLevel level);
std::optional<LogLevel> parseLogLevel(std::string_view text);

class Log {
public:
    using Observer = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);
    // "Exception in <where>: <what>" as an error.
    static void exception(std::string_view where, std::exception_ptr error);

    // Observers see every line, whatever the stderr level.
    static int addObserver(Observer observer);
    static void removeObserver(int id);

    // Lines below this level are not printed to stderr.
    static void setStderrLevel(LogLevel level);
    static void setStderrEnabled(bool enabled);
};

} // namespace engine
