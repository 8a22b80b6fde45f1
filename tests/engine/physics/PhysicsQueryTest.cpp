/*
 * Checks point and ray queries of the 2D physics world against colliders that each test places
 * through the fixture. Point tests go through namesAt(), which turns the hits into names so that a
 * matcher can compare both the set and its order. Transforms, active flags and collider fields are
 * changed and then queried straight away, because the world has to reflect such changes without a
 * simulation step. The last test covers the opposite side: when the driver's frames lead to steps
 * at all.
 */
#include "PhysicsFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

using engine::Collider2D;
using engine::Vec2;

class PhysicsQueryTest : public test::PhysicsFixture {
protected:
    // Keeps the order of overlapPointAll(), so ElementsAre on the result also checks the sorting.
    std::vector<std::string> namesAt(Vec2 p) {
        std::vector<std::string> names;
        for (Collider2D* c : world().overlapPointAll(p)) names.push_back(c->name());
        return names;
    }
};

TEST_F(PhysicsQueryTest, PointQueryReturnsEveryOverlappingColliderByDepth) {
    box("Back", {0, 0}, {4, 4}, 5);
    circle("Front", {1, 0}, 1.5f, -1);
    auto* tri = engine::GameObject::create("Middle")->addComponent<engine::PolygonCollider2D>();
    tri->setPoints({{0, -1}, {3, -1}, {0, 2}});
    box("Away", {10, 10});

    // Lower depth comes first: Front has -1, Back has 5, and Middle, created without a depth, lies
    // between them. The point is inside the triangle because 0.5 + 0.2 is below 2, the sum of x
    // and y along its slope.
    EXPECT_THAT(namesAt({0.5f, 0.2f}), ElementsAre("Front", "Middle", "Back"));
    EXPECT_THAT(namesAt({-1.5f, 1.5f}), ElementsAre("Back"));
    EXPECT_THAT(namesAt({2.5f, 1.8f}), IsEmpty());  // outside the circle, above the triangle's slope, off the box
    EXPECT_EQ(world().overlapPoint({0.5f, 0.2f})->name(), "Front");
    EXPECT_EQ(world().overlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsQueryTest, RayCastReturnsAllHitsInOrderAndThoseItStartsInAtZero) {
    box("Start", {0, 0}, {2, 2});
    box("Near", {4, 0}, {1, 1});
    circle("Far", {8, 0.2f}, 1);
    box("Beside", {4, 5});
    auto trigger = box("Trigger", {6, 0}, {0.5f, 3});
    trigger->setTrigger(true);

    // The direction has length 2, yet distances are expected in world units: Near's left edge is
    // at 4 - 0.5 = 3.5, not at 1.75 as it would be in multiples of the direction.
    auto hits = world().raycastAll({0, 0}, {2, 0});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider->name(), "Start");
    EXPECT_FLOAT_EQ(hits[0].distance, 0);
    // A ray that starts inside a collider has no surface to take a normal from, so the expected
    // normal is the reversed ray direction.
    EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
    EXPECT_EQ(hits[1].collider->name(), "Near");
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hits[1].point.x, 3.5f, 1e-4f);
    EXPECT_NEAR(hits[1].normal.x, -1, 1e-4f);
    EXPECT_EQ(hits[2].collider->name(), "Trigger");
    EXPECT_NEAR(hits[2].distance, 5.75f, 1e-4f);
    EXPECT_EQ(hits[3].collider->name(), "Far");

    // Within 5 units lie only Start at 0 and Near at 3.5; the trigger's edge is at 5.75.
    EXPECT_EQ(world().raycastAll({0, 0}, {1, 0}, 5).size(), 2u);  // stops before the trigger
    EXPECT_THAT(world().raycastAll({0, 0}, {0, 0}), IsEmpty());
    ASSERT_TRUE(world().raycast({4, 10}, {0, -1}));
    EXPECT_EQ(world().raycast({4, 10}, {0, -1})->collider->name(), "Beside");
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirTransformsWithoutAStep) {
    auto* c = box("Mover", {0, 0}, {1, 1});
    auto& t = c->transform();
    t.setPosition({5, 0, 0});
    EXPECT_THAT(namesAt({0, 0}), IsEmpty());
    EXPECT_THAT(namesAt({5.4f, 0}), ElementsAre("Mover"));

    t.setLocalScale({4, 1, 1});
    // Scaled to 4 wide, the box spans x from 3 to 7 but still only 0.5 up and down from its
    // centre.
    EXPECT_THAT(namesAt({6.9f, 0}), ElementsAre("Mover"));
    EXPECT_THAT(namesAt({5, 0.6f}), IsEmpty());

    t.setRotation(90);  // now 1 wide, 4 tall
    EXPECT_THAT(namesAt({6.9f, 0}), IsEmpty());
    EXPECT_THAT(namesAt({5, 1.9f}), ElementsAre("Mover"));

    // Moving a parent moves the collider below it.
    auto* parent = engine::GameObject::create("Parent");
    t.setParent(&parent->transform());
    parent->transform().setPosition({0, -10, 0});
    // The parent's move puts the box's centre at (5, -10), and with 2 units above it the top edge
    // is at -8.
    EXPECT_THAT(namesAt({5, -8.1f}), ElementsAre("Mover"));
    EXPECT_EQ(world().stepCount(), 0);
}

TEST_F(PhysicsQueryTest, InactiveObjectsAndDisabledCollidersAreNotFound) {
    auto* a = box("A", {0, 0});
    auto* b = box("B", {0, 0});
    auto* parent = engine::GameObject::create("Parent");
    box("Child", {0, 0}, {1, 1}, 0, &parent->transform());
    // The three boxes share one depth, so no order among them is asserted.
    EXPECT_THAT(namesAt({0, 0}), UnorderedElementsAre("A", "B", "Child"));

    // Three ways to hide a collider: disabling the component, its own object, or a parent. B is
    // not reactivated below and stays out of the later results.
    a->setEnabled(false);
    b->gameObject().setActive(false);
    parent->setActive(false);
    EXPECT_THAT(namesAt({0, 0}), IsEmpty());

    a->setEnabled(true);
    parent->setActive(true);
    EXPECT_THAT(namesAt({0, 0}), UnorderedElementsAre("A", "Child"));

    engine::destroyImmediate(&a->gameObject());
    EXPECT_THAT(namesAt({0, 0}), ElementsAre("Child"));
}

TEST_F(PhysicsQueryTest, FieldsChangedThroughSettersReshapeTheCollider) {
    auto* c = box("Box", {0, 0});
    c->setOffset({3, 0});
    EXPECT_THAT(namesAt({0, 0}), IsEmpty());
    EXPECT_THAT(namesAt({3, 0}), ElementsAre("Box"));
    c->setSize({1, 5});
    EXPECT_THAT(namesAt({3, 2.4f}), ElementsAre("Box"));
    EXPECT_TRUE(c->overlapPoint({3, -2.4f}));
    // x and y of the rectangle are its lower corner: 3 - 0.5 and 0 - 2.5.
    engine::Rect bounds = c->bounds();
    EXPECT_NEAR(bounds.x, 2.5f, 1e-5f);
    EXPECT_NEAR(bounds.y, -2.5f, 1e-5f);
    EXPECT_NEAR(bounds.width, 1, 1e-5f);
    EXPECT_NEAR(bounds.height, 5, 1e-5f);
}

TEST_F(PhysicsQueryTest, AWorldOfStaticCollidersIsNeverStepped) {
    for (int i = 0; i < 50; ++i) box("Box" + std::to_string(i), {static_cast<float>(i), 0});
    auto* kinematic = engine::GameObject::create("Kinematic")->addComponent<engine::Rigidbody2D>();
    kinematic->setBodyType(engine::RigidbodyType2D::Static);
    driver.step(30);
    EXPECT_EQ(world().stepCount(), 0);

    kinematic->setBodyType(engine::RigidbodyType2D::Kinematic);
    // 30 frames of 1/60 s are half a second, about 25 fixed steps of 0.02 s; the bound of 20
    // leaves room for rounding.
    driver.step(30);
    EXPECT_GT(world().stepCount(), 20);
}

} // namespace
