/*
 * Registers an observer with Log for its own lifetime and stores each line as a pair of level and
 * text, which tests then search or count under the same mutex that guards the writing.
 */
#pragma once
// Collects the log lines written while it exists.

#include "engine/core/Log.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

class LogCapture {
public:
    LogCapture() {
        _id = Log::addObserver([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(_mutex);
            // The view is copied into a string, because the text it refers to need not outlive the
            // call.
            _lines.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() { Log::removeObserver(_id); }
    // The observer holds this object's address and the destructor removes it by id, so a copy
    // would remove the same observer a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages of the given level that contain `text`.
    std::vector<std::string> find(LogLevel level, const std::string& text) const {
        std::lock_guard lock(_mutex);
        std::vector<std::string> found;
        for (const auto& [lineLevel, message] : _lines)
            if (lineLevel == level && message.find(text) != std::string::npos) found.push_back(message);
        return found;
    }

    std::size_t count(LogLevel level) const {
        std::lock_guard lock(_mutex);
        std::size_t n = 0;
        for (const auto& line : _lines) n += line.first == level;
        return n;
    }

private:
    int _id = 0;
    mutable std::mutex _mutex;
    std::vector<std::pair<LogLevel, std::string>> _lines;
};

} // namespace engine::test
