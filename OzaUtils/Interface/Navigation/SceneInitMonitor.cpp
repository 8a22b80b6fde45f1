/*
 * Keeps one shared reference to the current monitor and lets a caller wait on its ready flag.
 * Awake() makes the monitor current and, with a FixedDelay, starts a routine that sets the flag.
 * WaitForInitDone() chooses the time-out and hands over to WaitRoutine(), which looks at the flag
 * once a frame.
 */
#include "OzaUtils/Interface/Navigation/SceneInitMonitor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace OzaUtils::Interface::Navigation {

engine::Ref<SceneInitMonitor> SceneInitMonitor::_instance;

namespace {

// The tolerance is relative: near 10 seconds, a difference of up to about 0.00001 counts as equal.
bool approximatelyEqual(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::fmax(std::fabs(a), std::fabs(b)); }

} // namespace

void SceneInitMonitor::Awake() {
    if (_instance && _instance.get() != this)
        engine::Log::error("Multiple SceneInitMonitor instances detected! Overriding old instance!");
    // Tested before _instance is set, so a negative value leaves the previous monitor current.
    if (Timeout < 0 || FixedDelay < 0) throw std::invalid_argument("Timeout must be positive! (Parameter 'Timeout')");
    _instance = this;
    if (FixedDelay == 0) return;
    if (Timeout != 0) throw std::logic_error("FixedDelay and Timeout are mutually exclusive.");
    startRoutine(FixedDelayRoutine());
}

void SceneInitMonitor::OnDestroy() {
    // A newer monitor may have taken over already.
    if (_instance.get() == this) _instance = nullptr;
}

// Affects only later waits, since WaitForInitDone() reads Timeout when it is called.
void SceneInitMonitor::SetTimeout(float timeout) {
    if (timeout < 0) throw std::invalid_argument("Timeout must be positive! (Parameter 'timeout')");
    Timeout = timeout;
}

engine::Routine SceneInitMonitor::FixedDelayRoutine() {
    co_await engine::WaitSeconds{FixedDelay};
    _IsInitDone = true;
}

// Not a coroutine itself, so a bad argument throws at the call and not when the routine first
// runs.
engine::Routine SceneInitMonitor::WaitForInitDone(float timeout) {
    engine::Log::info("Waiting for scene to initialize (" + gameObject().name() + ")");
    if (timeout < 0) throw std::invalid_argument("timeout must be positive! (Parameter 'timeout')");
    if (timeout != 0 && Timeout != 0 && !approximatelyEqual(timeout, Timeout))
        engine::Log::info(fmt::format("Arg timeout {} overrides pre filled Timeout {}", timeout, Timeout));
    return WaitRoutine(timeout != 0 ? timeout : Timeout);
}

engine::Routine SceneInitMonitor::WaitRoutine(float timeout) {
    const double start = engine::Time::unscaledTime();
    while (true) {
        // Readiness is tested before the time-out, so it wins when both fall in the same frame.
        if (_IsInitDone) {
            co_await engine::NextFrame{};
            co_return;
        }
        if (timeout != 0 && engine::Time::unscaledTime() - start >= timeout) {
            engine::Log::error("SceneInit timed out!");
            TimedOut.raise();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

} // namespace OzaUtils::Interface::Navigation
