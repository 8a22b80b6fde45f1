#pragma once
// Tells the loading screen when a scene that needs time after loading (the video player
// opening its file) is ready to be seen: when its code calls InitDone(), or by itself after
// FixedDelay seconds. The loading screen stays opaque until then, or until a time-out.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeInfo.h"

namespace OzaUtils::Interface::Navigation {

class SceneInitMonitor : public engine::Component {
public:
    // When not 0, the scene becomes ready by itself this long after the monitor is created.
    float FixedDelay = 0;
    // Longest wait for readiness in seconds; 0 waits for ever. Excludes FixedDelay.
    float Timeout = 0;
    // Raised when a wait ends by time-out.
    engine::Event<> TimedOut;

    // The monitor of the current scene, or null.
    static SceneInitMonitor* Instance() { return _instance.get(); }

    bool IsInitDone() const { return _IsInitDone; }
    void setIsInitDone(bool done) { _IsInitDone = done; }
    void InitDone() { _IsInitDone = true; }
    // Throws std::invalid_argument for a negative time-out.
    void SetTimeout(float timeout);
    // Waits until the scene is ready or the time-out (`timeout`, or Timeout when 0) has passed
    // on the unscaled clock. Throws std::invalid_argument for a negative time-out. Run it on
    // this monitor (startRoutine), so that it ends with the scene.
    engine::Routine WaitForInitDone(float timeout);

    void Awake() override;
    void OnDestroy() override;

    static void describe(engine::TypeInfoBuilder<SceneInitMonitor>& t) {
        t.field("FixedDelay", &SceneInitMonitor::FixedDelay)
            .field("Timeout", &SceneInitMonitor::Timeout)
            .field("_IsInitDone", &SceneInitMonitor::_IsInitDone);
    }

private:
    engine::Routine FixedDelayRoutine();
    engine::Routine WaitRoutine(float timeout);

    bool _IsInitDone = false;
    static engine::Ref<SceneInitMonitor> _instance;
};

} // namespace OzaUtils::Interface::Navigation
