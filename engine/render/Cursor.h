#pragma once
// The pointer's cursor: a picture with a hot spot, or the system's arrow.

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

class Cursor {
public:
    // hotSpot: pixels from the picture's top-left corner. Null resets to the system cursor.
    static void setCursor(std::shared_ptr<Texture> picture, Vec2 hotSpot);
    static void reset();
    // The picture in use, null for the system cursor.
    static const std::shared_ptr<Texture>& current();
};

} // namespace engine
