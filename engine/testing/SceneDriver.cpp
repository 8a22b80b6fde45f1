/*
 * Drives a Runtime frame by frame and executes test scripts against it. Every wait is counted in
 * fixed frames rather than wall-clock time, so waiting, clicking and typing all come down to step.
 * A script is parsed completely, then its commands run in order until one fails, "quit" is met or
 * the list ends. Log lines gathered by the observer are shared with the expectations through a
 * mutex, since they may be added from other threads.
 */
#include "engine/testing/SceneDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptDevices.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Accepts the text only if all of it is a number: "1.5" gives 1.5, while "1.5s" and "" give
// nothing. from_chars ignores the locale, so the decimal separator is always a point.
std::optional<double> parseNumber(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

SceneDriver::SceneDriver(SceneDriverOptions options) : _options(std::move(options)) {
    if (!_options.contentRoot.empty()) Resources::setContentRoot(_options.contentRoot);
    Random::seed(_options.seed);
    _logObserver = Log::addObserver([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(_logMutex);
        _log.push_back({level, std::string(text)});
    });
}

SceneDriver::~SceneDriver() {
    // Shutdown comes first so that lines logged during it are still captured. The observer is then
    // removed before _log and _logMutex are destroyed, because its lambda uses both through this.
    _runtime.shutdown();
    Log::removeObserver(_logObserver);
}

std::vector<SceneDriver::LogLine> SceneDriver::logLines() const {
    std::lock_guard lock(_logMutex);
    return _log;
}

bool SceneDriver::logContains(std::string_view text) const {
    std::lock_guard lock(_logMutex);
    for (const auto& line : _log)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void SceneDriver::clearLog() {
    std::lock_guard lock(_logMutex);
    _log.clear();
}

bool SceneDriver::loadScene(std::string_view name) { return _runtime.scenes().loadScene(name); }

void SceneDriver::step(int frames) {
    // A quit request ends the loop early, so fewer frames than asked may run.
    for (int i = 0; i < frames && !_runtime.quitRequested(); ++i) _runtime.runFrame(_options.frameStep);
}

void SceneDriver::runFor(double seconds) {
    // Rounds up to whole frames: at 1/60 s per frame, 0.51 s is 30.6 frames and runs 31. The small
    // subtraction keeps a quotient such as 30.0000000001, which is only rounding noise, from
    // costing an extra frame.
    step(static_cast<int>(std::ceil(seconds / _options.frameStep - 1e-9)));
}

bool SceneDriver::runUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    const int maxFrames = static_cast<int>(std::ceil(timeoutSeconds / _options.frameStep));
    // The condition is tested before the first frame and again after each one, including the last.
    // A time-out of 1 s at 60 frames per second allows 60 steps and 61 tests; a time-out of 0
    // tests once without stepping.
    for (int i = 0; i <= maxFrames; ++i) {
        if (condition()) return true;
        if (i == maxFrames || _runtime.quitRequested()) break;
        step();
    }
    return false;
}

bool SceneDriver::waitScene(std::string_view name, double timeoutSeconds) {
    // The name alone isn't enough: when a scene reloads itself, the old instance already has the
    // right name while the load is pending.
    return runUntil([&] { return _runtime.activeSceneName() == name && !_runtime.scenes().isLoading(); },
                    timeoutSeconds);
}

ScriptResult SceneDriver::runScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {false, "cannot read the script " + file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    return runScriptText(text.str());
}

ScriptResult SceneDriver::runScriptText(std::string_view text) {
    // A syntax error anywhere in the script is reported before any command has run.
    ScriptParseResult parsed = parseScript(text);
    if (parsed.error) return {false, *parsed.error};
    // Either pointer may be null when no system provides that layer. Only the commands that need
    // it fail then, so scripts limited to waits and expectations still work.
    ScriptInput* input = _runtime.system<ScriptInput>();
    ScriptScreen* screen = _runtime.system<ScriptScreen>();

    for (const ScriptCommand& c : parsed.commands) {
        const std::string at = "script line " + std::to_string(c.line) + ": ";
        auto fail = [&](const std::string& what) { return ScriptResult{false, at + what}; };
        // Indexing words here and below relies on parseScript having checked the argument count of
        // each verb.
        auto number = [&](size_t i) { return parseNumber(c.words.at(i)); };
        auto needsInput = [&] { return fail("'" + c.verb + "' needs the input layer, which is not running"); };

        if (c.verb == "quit") {
            // Leaves the command loop, so the script passes; the Runtime itself isn't asked to
            // quit.
            break;
        } else if (c.verb == "wait") {
            auto seconds = number(0);
            if (!seconds || *seconds < 0) return fail("expected a number of seconds, found '" + c.words[0] + "'");
            runFor(*seconds);
        } else if (c.verb == "wait-scene") {
            double timeout = 10;
            if (c.words.size() > 1) {
                auto t = number(1);
                if (!t || *t < 0) return fail("expected a time-out in seconds, found '" + c.words[1] + "'");
                timeout = *t;
            }
            if (!waitScene(c.words[0], timeout)) {
                // Repeats the default of 10 set above as text; change both together.
                std::string limit = c.words.size() > 1 ? c.words[1] : "10";
                return fail("expected scene '" + c.words[0] + "' within " + limit + " s, found '" +
                            _runtime.activeSceneName() + "'");
            }
        } else if (c.verb == "expect-scene") {
            if (_runtime.activeSceneName() != c.words[0])
                return fail("expected scene '" + c.words[0] + "', found '" + _runtime.activeSceneName() + "'");
        } else if (c.verb == "expect-log") {
            // Searches everything captured since the driver was created or clearLog was last
            // called, not just lines logged after the previous command.
            if (!logContains(c.rest)) return fail("expected a log line containing '" + c.rest + "', found none");
        } else if (c.verb == "expect-no-log") {
            if (logContains(c.rest)) {
                std::string found;
                // Overwrites on each match, so the message quotes the latest offending line.
                for (const auto& line : logLines())
                    if (line.text.find(c.rest) != std::string::npos) found = line.text;
                return fail("expected no log line containing '" + c.rest + "', found '" + found + "'");
            }
        } else if (c.verb == "expect-active") {
            if (!_runtime.find(c.rest)) return fail("expected an active object '" + c.rest + "', found none");
        } else if (c.verb == "click") {
            if (!input) return needsInput();
            // Uses rest rather than words, so object names may contain spaces.
            GameObject* target = _runtime.find(c.rest);
            if (!target) return fail("expected an active object '" + c.rest + "' to click, found none");
            // The point is taken once, before stepping, so the release lands where the press did
            // even if the press moves or destroys the object.
            Vec2 point = input->clickPointOf(*target);
            input->pointer(ScriptInput::PointerAction::Press, point);
            // Press and release get a frame each; without this step both would arrive within the
            // same frame.
            step();
            input->pointer(ScriptInput::PointerAction::Release, point);
            step();
        } else if (c.verb == "click-at" || c.verb == "press" || c.verb == "move" || c.verb == "release") {
            auto x = number(0), y = number(1);
            if (!x || !y) return fail("expected two numbers (world units), found '" + c.rest + "'");
            if (!input) return needsInput();
            Vec2 point{static_cast<float>(*x), static_cast<float>(*y)};
            using A = ScriptInput::PointerAction;
            // A click takes two frames, this one and the shared step below. The single pointer
            // actions take one, which lets a script compose a drag from press, move and release.
            if (c.verb == "click-at") {
                input->pointer(A::Press, point);
                step();
                input->pointer(A::Release, point);
            } else {
                input->pointer(c.verb == "press" ? A::Press : c.verb == "move" ? A::Move : A::Release, point);
            }
            step();
        } else if (c.verb == "key") {
            if (!input) return needsInput();
            if (!input->key(c.words[0])) return fail("unknown key '" + c.words[0] + "'");
            step();
        } else if (c.verb == "type") {
            if (!input) return needsInput();
            input->text(c.rest);
            step();
        } else if (c.verb == "screenshot") {
            if (!screen) return fail("'screenshot' needs the rendering layer, which is not running");
            if (!screen->saveScreenshot(c.words[0])) return fail("the screenshot " + c.words[0] + " could not be saved");
        }
    }
    return {true, {}};
}

} // namespace engine
