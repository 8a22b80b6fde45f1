#pragma once
// An engine area that takes part in the frame (input, physics, tweens, rendering, audio).
// Added to the Runtime once; hooks run in the frame order described in Component.h.

namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual void frameStart() {}     // before Start and FixedUpdate: read input
    virtual void fixedStep() {}      // after each FixedUpdate pass: step physics
    virtual void afterUpdate() {}    // after Update, routines and delayed calls: tweens, particles
    virtual void render() {}         // after LateUpdate
    virtual void frameEnd() {}       // after end-of-frame routines and destroys
    virtual void sceneUnloaded() {}  // the old scene is gone, the new one not created yet
    virtual void shutdown() {}       // before the application's objects are destroyed
};

} // namespace engine
