/*
 * Draws one UI element in two steps: prepare stores the sort key, clip and scale, then submit
 * hands them with the element's rect to the subclass's draw. The order matters, since submit
 * reuses whatever prepare stored last.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

Color Graphic::drawColor() const {
    return {tint.r * _stateTint.r, tint.g * _stateTint.g, tint.b * _stateTint.b, tint.a * _stateTint.a};
}

std::optional<Rect> Graphic::worldBounds() const {
    RenderSystem* render = RenderSystem::current();
    if (!render) return std::nullopt;
    const CameraView view = render->mainView();
    const Rect r = rectTransform().rect();
    const Vec2 a = view.screenToWorld({r.x, r.y});
    const Vec2 b = view.screenToWorld({r.x + r.width, r.y + r.height});
    // The corners may swap sides under the camera, so min and abs keep the size from going
    // negative.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void Graphic::prepare(const SortKey& key, Rect clip, float scale) {
    _key = key;
    _clip = clip;
    _scale = scale;
}

void Graphic::submit(DrawList& list, const CameraView&) {
    if (drawColor().a <= 0) return;
    const Rect screen = rectTransform().rect();
    if (screen.width <= 0 || screen.height <= 0) return;
    draw(list, _key, screen, _clip, _scale);
}

} // namespace engine
