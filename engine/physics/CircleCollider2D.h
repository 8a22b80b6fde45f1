#pragma once
// A circle collider around its offset. Under a non-uniform scale it stays a circle, sized by
// the larger axis.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return _radius; }
    void setRadius(float radius);

    void localGeometry(ColliderGeometry& out) const override;

    static void describe(TypeInfoBuilder<CircleCollider2D>& t) {
        describeCommon(t);
        t.field("radius", &CircleCollider2D::_radius);
    }

protected:
    bool canBeMerged() const override { return false; }

private:
    float _radius = 0.5f;
};

} // namespace engine
