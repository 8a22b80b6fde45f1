/*
 * Captures platform-log lines through an observer that lives as long as the object. Lines arrive
 * in the callback under a mutex, and the readers work on a copy taken under the same mutex, so
 * logging may go on while a test inspects the result.
 */
#pragma once
// Records every platform-log line written while it exists (stderr stays quiet), so a
// test can check the exact diagnostics.

#include "engine/core/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace OzaUtils::test {

class PlatformLogRecorder {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
        friend bool operator==(const Line&, const Line&) = default;
    };

    PlatformLogRecorder() {
        engine::Log::setStderrEnabled(false);
        // The callback keeps this, which is why the class cannot be copied and the destructor must
        // remove the observer. The text is a view, so it is copied into a string before it is
        // stored.
        _id = engine::Log::addObserver([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(_mutex);
            _lines.push_back({level, std::string(text)});
        });
    }
    ~PlatformLogRecorder() {
        engine::Log::removeObserver(_id);
        engine::Log::setStderrEnabled(true);
    }
    PlatformLogRecorder(const PlatformLogRecorder&) = delete;
    PlatformLogRecorder& operator=(const PlatformLogRecorder&) = delete;

    std::vector<Line> lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // Takes no lock itself: lines() does, and locking this non-recursive mutex twice in one thread
    // is not allowed.
    std::vector<std::string> texts(engine::LogLevel level) const {
        std::vector<std::string> result;
        for (const Line& line : lines())
            if (line.level == level) result.push_back(line.text);
        return result;
    }
    // Counts exact matches of the whole text, at whatever level.
    int count(const std::string& text) const {
        const auto all = lines();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Line& l) { return l.text == text; }));
    }
    void clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _id = 0;
};

} // namespace OzaUtils::test
