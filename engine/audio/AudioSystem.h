#pragma once
// Services the audio device once per frame, after Update: streams are refilled, finished
// sounds reported and, on the loopback device, the frame's audio rendered on the game clock.

#include "engine/core/System.h"

namespace engine {

class AudioSystem : public System {
public:
    // Adds the system to the current runtime unless it is there; audio components call it
    // when they are created, so a scene with sound needs no extra set-up.
    static void ensureInstalled();

    void afterUpdate() override;
};

} // namespace engine
