/*
 * Turns size and offset into four corners in local space, and has the inherited code rebuild when
 * the size changes.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::setSize(Vec2 size) {
    _size = size;
    geometryChanged();
}

void BoxCollider2D::localGeometry(ColliderGeometry& out) const {
    const Vec2 h = _size / 2, c = offset();
    out.polygons.push_back({{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}});
}

} // namespace engine
