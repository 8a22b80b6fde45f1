/*
 * Compares two outlines so that a collider can keep its fixtures when nothing has really changed.
 */
#include "engine/physics/ColliderGeometry.h"

#include <cmath>

namespace engine {
namespace {

bool near(Vec2 a, Vec2 b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

} // namespace

// Compares by index, so the same polygon listed from another starting corner counts as different.
// Tolerance applies to x and y separately and includes the limit: at 0.5, points (0, 0) and (0.5,
// 0.5) still match.
bool ColliderGeometry::nearlyEquals(const ColliderGeometry& other, float tolerance) const {
    if (polygons.size() != other.polygons.size() || circles.size() != other.circles.size()) return false;
    for (size_t i = 0; i < polygons.size(); ++i) {
        if (polygons[i].size() != other.polygons[i].size()) return false;
        for (size_t j = 0; j < polygons[i].size(); ++j)
            if (!near(polygons[i][j], other.polygons[i][j], tolerance)) return false;
    }
    for (size_t i = 0; i < circles.size(); ++i)
        if (!near(circles[i].center, other.circles[i].center, tolerance) ||
            std::abs(circles[i].radius - other.circles[i].radius) > tolerance)
            return false;
    return true;
}

} // namespace engine
