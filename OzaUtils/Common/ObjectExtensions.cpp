/*
 * Reads and changes scene objects through their transforms and renderers. The 2D look functions
 * all end in one angle calculation, so the angle reported and the angle set agree.
 */
#include "OzaUtils/Common/ObjectExtensions.h"

#include <cmath>

namespace OzaUtils::Common {

void SetColorWithChildren(engine::SpriteRenderer& sRenderer, engine::Color c) {
    for (auto* renderer : sRenderer.gameObject().getComponentsInChildren<engine::SpriteRenderer>(true))
        renderer->setColor(c);
}

float GetLookRotaion2D(const engine::Transform& transform, engine::Vec3 target) {
    const engine::Vec3 from = transform.position();
    // The factor turns radians into degrees. atan2 yields -180 to 180, so a target straight below
    // gives -90, which the next step makes 270. Depth is ignored.
    float degrees = std::atan2(target.y - from.y, target.x - from.x) * 57.29578f;
    if (degrees < 0) degrees += 360.0f;
    // In float, adding 360 to a tiny negative angle such as -0.000001 rounds to exactly 360, so
    // that case is folded to 0 to keep 360 out of the range.
    return degrees >= 360.0f ? 0.0f : degrees;
}

float GetLookRotaion2D(const engine::Transform& transform, const engine::Transform& target) {
    return GetLookRotaion2D(transform, target.position());
}

void LookAt2D(engine::Transform& transform, engine::Vec3 target) {
    transform.setRotation(GetLookRotaion2D(transform, target));
}

void LookAt2D(engine::Transform& transform, const engine::Transform& target) { LookAt2D(transform, target.position()); }

void set2DRotation(engine::Transform& transform, float rotation) { transform.setRotation(rotation); }

float get2DRotation(const engine::Transform& transform) { return transform.rotation(); }

void setLocal2DRotation(engine::Transform& transform, float rotation) { transform.setLocalRotation(rotation); }

void setX(engine::Transform& transform, float value) {
    // The position is read and written back whole, so the other two coordinates keep their world
    // values.
    engine::Vec3 p = transform.position();
    p.x = value;
    transform.setPosition(p);
}

void setY(engine::Transform& transform, float value) {
    engine::Vec3 p = transform.position();
    p.y = value;
    transform.setPosition(p);
}

std::vector<engine::GameObject*> GetChildrenAsObjects(const engine::Transform& transform) {
    std::vector<engine::GameObject*> objects;
    objects.reserve(transform.children().size());
    // One entry per direct child; grandchildren are not visited.
    for (engine::Transform* child : transform.children()) objects.push_back(&child->gameObject());
    return objects;
}

} // namespace OzaUtils::Common
