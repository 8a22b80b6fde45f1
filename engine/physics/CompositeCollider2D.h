#pragma once
// Merges the outlines of the colliders below it that are marked "used by composite" into one
// collider on one body (a static body of its own unless a rigidbody carries it). Queries and
// contacts report the composite, not the merged colliders.

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

class CompositeCollider2D : public Collider2D {
public:
    // The colliders whose outlines this composite carries now.
    const std::vector<Collider2D*>& sources() const { return _sources; }

    void localGeometry(ColliderGeometry& out) const override;

    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeInfoBuilder<CompositeCollider2D>& t) { describeCommon(t); }

protected:
    bool canBeMerged() const override { return false; }
    void collectGeometry(std::vector<GeometrySource>& out) const override;
    std::uint64_t geometryStamp() const override;
    bool followsOtherTransforms() const override { return true; }

private:
    friend class Collider2D;
    void addSource(Collider2D& source);
    void removeSource(Collider2D& source);

    std::vector<Collider2D*> _sources;
};

} // namespace engine
