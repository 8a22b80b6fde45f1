#pragma once
// A collider of one or more outlines ("paths"), each a simple polygon of any winding; concave
// outlines and outlines of many points are split into convex pieces.

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<std::vector<Vec2>>& paths() const { return _paths; }
    void setPaths(std::vector<std::vector<Vec2>> paths);
    // One outline in place of all.
    void setPoints(std::vector<Vec2> points);

    void localGeometry(ColliderGeometry& out) const override;

    static void describe(TypeInfoBuilder<PolygonCollider2D>& t) {
        describeCommon(t);
        t.field("paths", &PolygonCollider2D::_paths);
    }

private:
    std::vector<std::vector<Vec2>> _paths;
};

} // namespace engine
