/*
 * Keeps a polygon collider's outlines and supplies them, shifted by the collider's offset, as
 * local geometry.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::setPaths(std::vector<std::vector<Vec2>> paths) {
    _paths = std::move(paths);
    geometryChanged();
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) { setPaths({std::move(points)}); }

// Appends to out, one polygon per path, leaving the stored points without the offset.
void PolygonCollider2D::localGeometry(ColliderGeometry& out) const {
    for (const auto& path : _paths) {
        std::vector<Vec2>& polygon = out.polygons.emplace_back();
        polygon.reserve(path.size());
        for (Vec2 p : path) polygon.push_back(p + offset());
    }
}

} // namespace engine
