#pragma once
// Game clock. The Runtime advances it from the delta it is given (the app measures the
// wall clock, tests and the script driver pass a fixed step), so every run can be replayed.

namespace engine {

class Time {
public:
    static double time() { return _time; }                       // game time, scaled
    static double unscaledTime() { return _unscaledTime; }
    static double deltaTime() { return _deltaTime; }             // scaled frame delta
    static double unscaledDeltaTime() { return _unscaledDeltaTime; }
    static double fixedDeltaTime() { return _fixedDeltaTime; }
    static void setFixedDeltaTime(double step);
    static double timeScale() { return _timeScale; }
    static void setTimeScale(double scale);
    // A long frame is cut to this many seconds so a stall does not run hundreds of fixed steps.
    static double maximumDeltaTime() { return _maximumDeltaTime; }
    static long frameCount() { return _frameCount; }
    static bool inFixedStep() { return _inFixedStep; }

private:
    friend class Runtime;
    static void reset();
    static void beginFrame(double unscaledDelta);

    static inline double _time = 0, _unscaledTime = 0, _deltaTime = 0, _unscaledDeltaTime = 0;
    static inline double _fixedDeltaTime = 0.02, _timeScale = 1, _maximumDeltaTime = 1.0 / 3.0;
    static inline long _frameCount = 0;
    static inline bool _inFixedStep = false;
};

} // namespace engine
