#pragma once
// Splits a simple polygon into convex pieces small enough for the physics engine, which only
// takes convex polygons of a few vertices.

#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace engine {

// Pieces are counter-clockwise, convex, with at most maxVertices vertices each (maxVertices >= 3).
// The outline may wind either way and may be concave; duplicate and collinear points are dropped.
// A degenerate outline (no area) gives no pieces; a self-intersecting one gives the pieces that
// could be cut from it.
std::vector<std::vector<Vec2>> decomposeConvex(std::span<const Vec2> outline, int maxVertices);

} // namespace engine
