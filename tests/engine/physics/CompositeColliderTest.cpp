/*
 * Checks how colliders marked for a composite merge into the collider of their parent object. The
 * tests probe world points with namesAt() and look at who answers: "Walls" when the composite
 * holds the outline, the child's name when it stands alone, nobody outside. The probes run without
 * a frame in between, so changes of transform, flags or activity must show in the very next query.
 * Only the last test runs the simulation, to let a body rest on a merged shape.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CompositeCollider2D.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using engine::Vec2;

// An L of arms 1 wide and 3 long, with its corner at the local origin.
const std::vector<Vec2> kLShape{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};

class CompositeColliderTest : public test::PhysicsFixture {
protected:
    // Tests compare the whole list, so a child collider left beside the composite would show up as
    // an extra name.
    std::vector<std::string> namesAt(Vec2 p) {
        std::vector<std::string> names;
        for (engine::Collider2D* c : world().overlapPointAll(p)) names.push_back(c->name());
        return names;
    }
    engine::PolygonCollider2D* lShape(const std::string& name, Vec2 at, engine::Transform* parent) {
        auto* go = engine::GameObject::create(name, parent);
        // A local position, unlike box() of the base fixture, which places its object in world
        // space.
        go->transform().setLocalPosition({at.x, at.y, 0});
        auto* c = go->addComponent<engine::PolygonCollider2D>();
        c->setUsedByComposite(true);
        c->setPoints(kLShape);
        return c;
    }

    // Created once the base fixture and its driver exist, as base classes are constructed first.
    // Each test adds the composite itself, so it can choose when.
    engine::GameObject* walls = engine::GameObject::create("Walls");
};

TEST_F(CompositeColliderTest, MergesConcaveChildOutlinesIntoOneStaticCollider) {
    auto* composite = walls->addComponent<engine::CompositeCollider2D>();
    auto* l = lShape("L", {10, 0}, &walls->transform());
    auto* block = box("Block", {0, 0}, {1, 1}, 0, &walls->transform());
    block->setUsedByComposite(true);

    // The L at (10, 0) has arms over x 10..11, y 0..3 and x 10..13, y 0..1. (12, 2) is inside its
    // bounding box but in neither arm, so a convex hull would fail here.
    EXPECT_THAT(namesAt({10.5f, 2.5f}), ElementsAre("Walls"));  // upper arm
    EXPECT_THAT(namesAt({12.5f, 0.5f}), ElementsAre("Walls"));  // right arm
    EXPECT_THAT(namesAt({12, 2}), IsEmpty());                   // the notch of the L
    EXPECT_THAT(namesAt({0, 0}), ElementsAre("Walls"));
    EXPECT_EQ(composite->sources().size(), 2u);
    // The child gives up its own shapes but stays linked to the composite.
    EXPECT_FALSE(l->hasShapes());
    EXPECT_EQ(l->composite(), composite);
    EXPECT_EQ(composite->attachedRigidbody(), nullptr);

    // Following a moved child and a moved composite.
    l->transform().setLocalPosition({20, 0, 0});
    EXPECT_THAT(namesAt({10.5f, 2.5f}), IsEmpty());
    EXPECT_THAT(namesAt({20.5f, 2.5f}), ElementsAre("Walls"));
    // The L sits at (20, 0) under Walls, so its world place is now (20, 100) and the upper arm
    // covers (20.5, 102.5).
    walls->transform().setPosition({0, 100, 0});
    EXPECT_THAT(namesAt({20.5f, 102.5f}), ElementsAre("Walls"));

    // Only the outline of the L may go; Block, now at (0, 100), has to stay merged.
    l->gameObject().setActive(false);
    EXPECT_THAT(namesAt({20.5f, 102.5f}), IsEmpty());
    EXPECT_THAT(namesAt({0, 100}), ElementsAre("Walls"));
}

TEST_F(CompositeColliderTest, ChildrenStandAloneWithoutAnEnabledComposite) {
    lShape("L", {0, 0}, &walls->transform());
    EXPECT_THAT(namesAt({0.5f, 2.5f}), ElementsAre("L"));  // no composite yet: its own collider
    EXPECT_THAT(namesAt({2, 2}), IsEmpty());               // concave on its own too

    // The child was there first, so the composite has to pick up colliders already marked for it.
    auto* composite = walls->addComponent<engine::CompositeCollider2D>();
    EXPECT_THAT(namesAt({0.5f, 2.5f}), ElementsAre("Walls"));

    // Disabling and destroying the composite must both hand the outline back to the child.
    composite->setEnabled(false);
    EXPECT_THAT(namesAt({0.5f, 2.5f}), ElementsAre("L"));
    composite->setEnabled(true);
    EXPECT_THAT(namesAt({0.5f, 2.5f}), ElementsAre("Walls"));
    engine::destroyImmediate(composite);
    EXPECT_THAT(namesAt({0.5f, 2.5f}), ElementsAre("L"));
}

TEST_F(CompositeColliderTest, CollidersNotMarkedForTheCompositeKeepTheirOwnShapes) {
    walls->addComponent<engine::CompositeCollider2D>();
    auto* l = lShape("L", {0, 0}, &walls->transform());
    l->setUsedByComposite(false);
    EXPECT_THAT(namesAt({0.5f, 2.5f}), ElementsAre("L"));
    l->setUsedByComposite(true);
    EXPECT_THAT(namesAt({0.5f, 2.5f}), ElementsAre("Walls"));
}

TEST_F(CompositeColliderTest, ABodyLandsOnTheCompositeAndRestsThere) {
    walls->addComponent<engine::CompositeCollider2D>();
    // The scale also widens the upright arm to x -5..-1, which leaves the crate at x 0 a free fall
    // onto the lower one.
    lShape("Floor", {-5, -1}, &walls->transform())->transform().setLocalScale({4, 1, 1});  // floor x -5..7, top at y 0
    auto* body = fallingBox("Crate", {0, 3}, {0.5f, 0.5f});
    driver.runFor(3);
    // Half the crate's height of 0.5 above the floor at 0 gives 0.25.
    EXPECT_NEAR(body->position().y, 0.25f, 0.05f);
    EXPECT_FALSE(body->isAwake());
}

} // namespace
