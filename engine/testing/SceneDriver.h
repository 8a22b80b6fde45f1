#pragma once
// Runs scenes headless with a fixed frame step: used by scene tests and by `caiet --script`.
// Owns its Runtime, seeds the shared random source, captures every log line.

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SceneDriverOptions {
    std::filesystem::path contentRoot;  // empty: keep the current content root
    double frameStep = 1.0 / 60.0;
    std::uint32_t seed = 1;
};

struct ScriptResult {
    bool passed = false;
    std::string message;  // "script line N: ..." when it failed
};

class SceneDriver {
public:
    explicit SceneDriver(SceneDriverOptions options = {});
    ~SceneDriver();

    Runtime& runtime() { return _runtime; }
    double frameStep() const { return _options.frameStep; }

    bool loadScene(std::string_view name);
    void step(int frames = 1);
    void runFor(double seconds);
    // Steps until the condition holds; false when timeoutSeconds of game frames passed first.
    bool runUntil(const std::function<bool()>& condition, double timeoutSeconds);
    // That scene is active and no scene change is under way.
    bool waitScene(std::string_view name, double timeoutSeconds);

    struct LogLine {
        LogLevel level;
        std::string text;
    };
    // Log lines may come from other threads, so these copy under a lock.
    std::vector<LogLine> logLines() const;
    bool logContains(std::string_view text) const;
    void clearLog();

    ScriptResult runScript(const std::filesystem::path& file);
    ScriptResult runScriptText(std::string_view text);

private:
    SceneDriverOptions _options;
    Runtime _runtime;
    mutable std::mutex _logMutex;
    std::vector<LogLine> _log;
    int _logObserver = 0;
};

} // namespace engine
