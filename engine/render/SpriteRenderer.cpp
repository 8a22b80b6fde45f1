/*
 * Turns a sprite and its object's transform into one quad on a draw list, and reports the world
 * rectangle it covers. Enabling shows the component and disabling hides it; submit reads the
 * transform afresh on each call, so nothing about position or scale is cached. Both submit and
 * worldBounds fold a negative scale into the flips and go on with its absolute value, and must
 * keep agreeing on that.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Axis-aligned bounds of a rectangle turned about the origin, then moved.
Rect turnedBounds(Rect local, float degrees, Vec2 offset) {
    // Turns all four corners, since any of them can become an extreme. A 2 by 1 rectangle at the
    // origin turned 90 degrees spans x -1 to 0 and y 0 to 2, so it comes out 1 wide and 2 high.
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 p : {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y}, Vec2{local.x, local.y + local.height},
                   Vec2{local.x + local.width, local.y + local.height}}) {
        const float x = p.x * c - p.y * s, y = p.x * s + p.y * c;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    return {minX + offset.x, minY + offset.y, maxX - minX, maxY - minY};
}

// Rectangles that merely share an edge count as overlapping.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

} // namespace

float SpriteRenderer::materialFloat(const std::string& name) const {
    if (name == kGreyscaleProperty) return grayscaleAmount;
    auto it = _materialFloats.find(name);
    return it == _materialFloats.end() ? 0.0f : it->second;
}

// The greyscale name must reach the field, because submit reads the field and not the map. The
// value is stored unclamped.
void SpriteRenderer::setMaterialFloat(const std::string& name, float value) {
    if (name == kGreyscaleProperty)
        grayscaleAmount = value;
    else
        _materialFloats[name] = value;
}

std::optional<Rect> SpriteRenderer::worldBounds() const {
    if (!sprite) return std::nullopt;
    const Vec3 scale = transform().lossyScale();
    Rect local = sprite->localBounds();
    // A flip and a negative scale on the same axis cancel out.
    const bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
    // Mirrors about the local origin: a span from -0.25 to 0.75 has x -0.25 and width 1, and
    // becomes x -0.75, spanning -0.75 to 0.25.
    if (fx) local.x = -local.x - local.width;
    if (fy) local.y = -local.y - local.height;
    const float sx = std::abs(scale.x), sy = std::abs(scale.y);
    local = {local.x * sx, local.y * sy, local.width * sx, local.height * sy};
    return turnedBounds(local, transform().rotation(), transform().position().xy());
}

void SpriteRenderer::submit(DrawList& list, const CameraView& view) {
    if (!sprite || tint.a <= 0) return;
    const Vec3 position = transform().position();
    const Vec3 scale = transform().lossyScale();
    const float rotation = transform().rotation();
    const float ppu = view.pixelsPerUnit();
    const Vec2 size = sprite->size();

    // A coarse cull: the circle around the pivot that holds the sprite at any turn.
    const float reach = (size.x * std::abs(scale.x) + size.y * std::abs(scale.y));
    const Rect visible = view.worldRect();
    // Width plus height is never less than the diagonal: a 3 by 4 sprite has reach 7 against a
    // diagonal of 5.
    if (!overlaps(visible, {position.x - reach, position.y - reach, 2 * reach, 2 * reach})) return;

    DrawItem item;
    item.texture = sprite->texture().get();
    item.color = tint;
    item.grey = std::clamp(grayscaleAmount, 0.0f, 1.0f);
    item.source = sprite->rect();
    item.anchor = view.worldToScreen(position.xy());
    // Screen pixels, without sign: 2 units at scale -1.5 and 100 pixels per unit give 300, and the
    // sign goes into flipX.
    item.size = {size.x * std::abs(scale.x) * ppu, size.y * std::abs(scale.y) * ppu};
    item.pivot = sprite->pivot();
    item.rotation = rotation;
    item.flipX = flipX != (scale.x < 0);
    item.flipY = flipY != (scale.y < 0);
    list.addQuad(key(drawSerial()), item);
}

void SpriteRenderer::OnEnable() { show(); }
void SpriteRenderer::OnDisable() { hide(); }

void SpriteRenderer::describe(TypeInfoBuilder<SpriteRenderer>& t) {
    // The strings are separate from the member names: tint goes by "color". Material floats other
    // than greyscale are not listed.
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::tint)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("grayscaleAmount", &SpriteRenderer::grayscaleAmount)
        .field("sortingLayerName", &SpriteRenderer::_layerName)
        .field("sortingOrder", &SpriteRenderer::_order);
}

} // namespace engine
