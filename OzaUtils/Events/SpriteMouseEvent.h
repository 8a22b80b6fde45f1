#pragma once
// Mouse events whose target is the object's sprite renderer.

#include "OzaUtils/Events/GenericMouseEvent.h"

#include "engine/render/SpriteRenderer.h"

namespace OzaUtils::Events {

class SpriteMouseEvent : public GenericMouseEvent<engine::SpriteRenderer> {
public:
    static void describe(engine::TypeInfoBuilder<SpriteMouseEvent>& t) { describeFields(t); }
};

} // namespace OzaUtils::Events
