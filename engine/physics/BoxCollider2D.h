#pragma once
// A rectangle collider centred on its offset.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return _size; }
    void setSize(Vec2 size);

    void localGeometry(ColliderGeometry& out) const override;

    static void describe(TypeInfoBuilder<BoxCollider2D>& t) {
        describeCommon(t);
        t.field("size", &BoxCollider2D::_size);
    }

private:
    Vec2 _size{1, 1};
};

} // namespace engine
