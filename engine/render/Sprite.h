#pragma once
// A rectangle of a texture drawn as one picture, with a pivot (the point that sits at the
// object's position) and a scale from picture pixels to world units.

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

#include <memory>

namespace engine {

inline constexpr float kDefaultPixelsPerUnit = 100.0f;

class Sprite : public Asset {
public:
    // rect: texture pixels, origin at the top-left corner; pivot: fraction of the rect from its
    // bottom-left corner ((0.5, 0.5) is the centre). Throws std::invalid_argument for a rect
    // outside the texture or a non-positive pixelsPerUnit.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    Rect rect() const { return _rect; }
    Vec2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units at scale 1.
    Vec2 size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    // Local bounds around the pivot, world units at scale 1 (x, y = bottom-left corner).
    Rect localBounds() const;

private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vec2 _pivot;
    float _pixelsPerUnit;
};

// PNG and JPG resources as whole-picture sprites; the picture is decoded once and shared
// with the Texture resource of the same path.
void registerSpriteLoader();

} // namespace engine
