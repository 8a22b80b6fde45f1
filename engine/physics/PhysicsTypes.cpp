/*
 * Enters four collider types and the rigidbody into the shared component registry, each under a
 * string equal to its class name; changing a string changes the name the type is registered by.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void registerPhysicsTypes() {
    auto& registry = ComponentRegistry::instance();
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<PolygonCollider2D>("PolygonCollider2D");
    registry.add<CompositeCollider2D>("CompositeCollider2D");
    registry.add<Rigidbody2D>("Rigidbody2D");
}

} // namespace engine
