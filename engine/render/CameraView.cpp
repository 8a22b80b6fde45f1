/*
 * Converts between world units and screen pixels by way of the viewport's pixel rectangle and one
 * scale for both axes. The scale comes from the height alone, so a wider viewport shows more world
 * and never stretches it. worldToScreen and screenToWorld undo each other while the scale is
 * positive.
 */
#include "engine/render/CameraView.h"

namespace engine {

Rect CameraView::pixelRect() const {
    return {viewport.x * static_cast<float>(screenWidth), viewport.y * static_cast<float>(screenHeight),
            viewport.width * static_cast<float>(screenWidth), viewport.height * static_cast<float>(screenHeight)};
}

float CameraView::pixelsPerUnit() const {
    // A 720 pixel high viewport with size 5.4 gives 720 / 10.8, about 66.7 pixels per unit.
    return orthographicSize > 0 ? pixelRect().height / (2 * orthographicSize) : 0;
}

Vec2 CameraView::worldToScreen(Vec2 world) const {
    const Rect r = pixelRect();
    const float scale = pixelsPerUnit();
    return {r.x + r.width / 2 + (world.x - position.x) * scale, r.y + r.height / 2 + (world.y - position.y) * scale};
}

Vec2 CameraView::screenToWorld(Vec2 screen) const {
    const Rect r = pixelRect();
    const float scale = pixelsPerUnit();
    // Without a scale every screen point maps to the camera's position, which avoids dividing by
    // zero.
    if (scale <= 0) return position;
    return {position.x + (screen.x - r.x - r.width / 2) / scale, position.y + (screen.y - r.y - r.height / 2) / scale};
}

Rect CameraView::worldRect() const {
    const Rect r = pixelRect();
    const float halfWidth = r.height > 0 ? orthographicSize * r.width / r.height : 0;
    return {position.x - halfWidth, position.y - orthographicSize, 2 * halfWidth, 2 * orthographicSize};
}

Rect letterboxViewport(int screenWidth, int screenHeight, float aspect) {
    if (screenWidth <= 0 || screenHeight <= 0 || aspect <= 0) return {0, 0, 1, 1};
    // Screen aspect over wanted aspect: 1024 by 768 for 16:9 gives 0.75, so the viewport is 0.75
    // high and starts at 0.125.
    const float s = (static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / aspect;
    if (s < 1) return {0, (1 - s) / 2, 1, s};
    const float r = 1 / s;
    return {(1 - r) / 2, 0, r, 1};
}

} // namespace engine
