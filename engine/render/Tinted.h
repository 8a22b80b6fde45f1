#pragma once
// Anything drawn with a colour that other code may change over time (colour tweens, fades):
// sprite renderers, text meshes, canvas images and texts.

#include "engine/core/Math.h"

namespace engine {

class Tinted {
public:
    virtual ~Tinted() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color color) = 0;
};

} // namespace engine
