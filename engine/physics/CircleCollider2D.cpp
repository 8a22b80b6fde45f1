/*
 * Gives the base class one circle in local space; geometryInBodyFrame applies the scale later.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    _radius = radius;
    geometryChanged();
}

void CircleCollider2D::localGeometry(ColliderGeometry& out) const { out.circles.push_back({offset(), _radius}); }

} // namespace engine
