#pragma once
// The arithmetic of an orthographic 2D camera looking along the depth axis: where world points
// land on the screen and back. Screen points are pixels with the origin at the bottom-left
// corner of the window, y up; the viewport is a fraction of the screen, measured the same way.

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

struct CameraView {
    Vec2 position;               // world point at the centre of the viewport
    float orthographicSize = 5.4f;  // half the viewport height in world units
    Rect viewport{0, 0, 1, 1};   // fractions of the screen
    int screenWidth = 1280, screenHeight = 720;

    // The viewport in screen pixels (origin bottom-left).
    Rect pixelRect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
    // Visible world rectangle (x, y = bottom-left corner).
    Rect worldRect() const;
};

// The largest centred viewport of the given aspect (width / height) on a screen, leaving bars
// above and below or left and right.
Rect letterboxViewport(int screenWidth, int screenHeight, float aspect);

} // namespace engine
