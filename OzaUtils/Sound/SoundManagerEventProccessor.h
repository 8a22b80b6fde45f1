#pragma once
// Hosts the completion waits of the sounds playing on its object. Its destruction (the
// object went with its scene) resets the sound manager, so the next scene starts afresh.

#include "engine/core/Component.h"

namespace OzaUtils::Sound {

class SoundManagerEventProccessor : public engine::Component {
public:
    void OnDestroy() override;
};

} // namespace OzaUtils::Sound
