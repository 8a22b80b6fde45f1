/*
 * Base fixture for physics tests: it registers the engine types, owns the driver that runs the
 * simulation and creates objects with a collider at a given place. The helpers return pointers to
 * components of those objects, so a pointer may be used only while its object exists.
 */
#pragma once
// A headless runtime with helpers that place colliders and bodies.

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/SceneDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace test {

class PhysicsFixture : public ::testing::Test {
protected:
    // The driver member is constructed before this body runs, and derived fixtures are constructed
    // after it, so they can create objects at once.
    PhysicsFixture() { engine::registerEngineTypes(); }

    engine::PhysicsWorld& world() { return engine::PhysicsWorld::current(); }

    // The position is in world space even under a parent, and size is the full width and height.
    engine::BoxCollider2D* box(const std::string& name, engine::Vec2 at, engine::Vec2 size = {1, 1}, float z = 0,
                               engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::create(name, parent);
        go->transform().setPosition({at.x, at.y, z});
        auto* c = go->addComponent<engine::BoxCollider2D>();
        c->setSize(size);
        return c;
    }
    engine::CircleCollider2D* circle(const std::string& name, engine::Vec2 at, float radius, float z = 0) {
        auto* go = engine::GameObject::create(name);
        go->transform().setPosition({at.x, at.y, z});
        auto* c = go->addComponent<engine::CircleCollider2D>();
        c->setRadius(radius);
        return c;
    }
    // A dynamic box body of the given size.
    engine::Rigidbody2D* fallingBox(const std::string& name, engine::Vec2 at, engine::Vec2 size = {1, 1}) {
        auto* c = box(name, at, size);
        return c->gameObject().addComponent<engine::Rigidbody2D>();
    }

    engine::SceneDriver driver;
};

} // namespace test
