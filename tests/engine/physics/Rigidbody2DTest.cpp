/*
 * Checks how rigid bodies move under gravity, forces, velocities and direct transform changes, and
 * how they come out of scene files and survive a scene change. Each test builds bodies through the
 * fixture, lets the driver run frames, and compares the body with its transform, which have to
 * agree. Fixed steps do not line up with frames, so a test that needs a step to have happened
 * waits with runUntil() and does not count frames. Tolerances are mostly sized to absorb a step or
 * two of difference.
 */
#include "PhysicsFixture.h"

#include "support/TempContent.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using engine::ForceMode2D;
using engine::RigidbodyType2D;
using engine::Vec2;

class Rigidbody2DTest : public test::PhysicsFixture {};

TEST_F(Rigidbody2DTest, GravityPullsADynamicBodyAndItsTransform) {
    auto* body = fallingBox("Crate", {0, 10});
    auto* floating = fallingBox("Balloon", {5, 10});
    // Balloon is the control: with the same start height and no gravity, it must not move at all.
    floating->setGravityScale(0);
    driver.runFor(1);
    // Semi-implicit Euler over 50 steps of 0.02 s: g dt² n(n+1)/2.
    const float expectedDrop = 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    // The drop comes to about 5.003, while the continuous formula g t²/2 gives 4.905. The
    // tolerance of 0.05 is narrow enough to tell the two apart.
    EXPECT_NEAR(body->transform().position().y, 10 - expectedDrop, 0.05f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.1f);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10);
}

TEST_F(Rigidbody2DTest, MassImpulsesAndForces) {
    world().setGravity({0, 0});
    auto* body = fallingBox("Crate", {0, 0}, {2, 2});
    body->setMass(2);
    EXPECT_FLOAT_EQ(body->mass(), 2);
    body->addForce({4, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, by 4 / 2 = 2, with no step in between.
    EXPECT_NEAR(body->velocity().x, 2, 1e-5f);

    body->setVelocity({0, 0});
    body->addForce({0, 10});
    driver.step(1);  // one frame of 1/60 s holds no fixed step or one
    driver.runUntil([&] { return body->velocity().y > 0; }, 1);
    // A plain force is applied over one fixed step: 10 / 2 times 0.02 s gives 0.1.
    EXPECT_NEAR(body->velocity().y, 10 / 2.0f * static_cast<float>(engine::Time::fixedDeltaTime()), 1e-4f);
    const float vy = body->velocity().y;
    driver.runFor(0.2);  // the force acted for one step only
    EXPECT_FLOAT_EQ(body->velocity().y, vy);

    // Auto mass replaces the 2 set by hand above.
    body->setUseAutoMass(true);
    EXPECT_NEAR(body->mass(), 4, 1e-4f);  // density 1 over 2 x 2
}

TEST_F(Rigidbody2DTest, FrozenRotationIgnoresTorqueAndLimitsClampIt) {
    world().setGravity({0, 0});
    auto* spinning = fallingBox("Free", {0, 0});
    auto* frozen = fallingBox("Frozen", {5, 0});
    auto* limited = fallingBox("Limited", {10, 0});
    frozen->setFreezeRotation(true);
    limited->setRotationLimits(true, -10, 10);
    for (auto* body : {spinning, frozen, limited})
        body->addForceAtPosition({0, 1}, body->position() + Vec2{0.5f, 0}, ForceMode2D::Impulse);
    driver.runFor(0.5);
    EXPECT_GT(spinning->transform().rotation(), 20);
    EXPECT_FLOAT_EQ(frozen->transform().rotation(), 0);
    EXPECT_NEAR(limited->transform().rotation(), 10, 1e-3f);
    // Reaching the limit must also stop the spin; otherwise the body would keep pressing against
    // the limit in every step.
    EXPECT_FLOAT_EQ(limited->angularVelocity(), 0);
}

TEST_F(Rigidbody2DTest, KinematicBodiesMoveByVelocityOrMovePosition) {
    auto* body = fallingBox("Platform", {0, 0});
    body->setBodyType(RigidbodyType2D::Kinematic);
    body->movePosition({3, 1});
    // movePosition() takes effect in a step, so the test waits for the first one.
    driver.runUntil([&] { return world().stepCount() > 0; }, 1);
    EXPECT_NEAR(body->transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(body->transform().position().y, 1, 1e-4f);
    EXPECT_EQ(body->velocity(), Vec2(0, 0));  // no gravity, no drift after the move

    body->setVelocity({1, 0});
    driver.runFor(1);
    // The velocity of 1 carries on from the x of 3 that the move reached; 0.05 allows for two
    // steps of 0.02.
    EXPECT_NEAR(body->transform().position().x, 4, 0.05f);
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBody) {
    auto* body = fallingBox("Crate", {0, 0});
    body->setGravityScale(0);
    body->transform().setPosition({7, 7, 0});
    // The query must find the collider at the new place before any step has run.
    EXPECT_EQ(world().overlapPoint({7, 7}), body->gameObject().getComponent<engine::Collider2D>());
    driver.step(3);
    // Stepping must not bring the old position back: the body has to adopt the transform's place,
    // not overwrite it.
    EXPECT_NEAR(body->position().x, 7, 1e-5f);
}

TEST_F(Rigidbody2DTest, SceneFilesDeclareBodiesAndColliders) {
    test::TempContent content;
    content.write("Scenes/Physics.scene.json", R"({"objects": [
      {"name": "Crate", "position": [0, 5],
       "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 0, "mass": 3, "gravityScale": 0.5,
                                                          "freezeRotation": true, "linearDrag": 0.1}},
                      {"type": "BoxCollider2D", "fields": {"size": [2, 1], "offset": [0, 0.5], "friction": 0.2}}]},
      {"name": "Ground", "components": [{"type": "PolygonCollider2D", "fields": {
          "paths": [[[-5, -1], [5, -1], [5, 0], [-5, 0]]], "density": 2}}]},
      {"name": "Walls", "components": [{"type": "CompositeCollider2D", "fields": {"isTrigger": true}}],
       "children": [{"name": "Wall", "position": [8, 0],
                     "components": [{"type": "BoxCollider2D", "fields": {"usedByComposite": true}}]}]},
      {"name": "Ball", "position": [-3, 3], "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.75, "bounciness": 0.5}}]}]})");
    ASSERT_TRUE(driver.loadScene("Physics"));
    // An error logged while loading fails the test even if loadScene() returns true.
    for (const auto& line : driver.logLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    auto* crate = engine::GameObject::find("Crate")->getComponent<engine::Rigidbody2D>();
    EXPECT_FLOAT_EQ(crate->mass(), 3);
    EXPECT_FLOAT_EQ(crate->gravityScale(), 0.5f);
    EXPECT_TRUE(crate->freezeRotation());
    auto* crateBox = engine::GameObject::find("Crate")->getComponent<engine::BoxCollider2D>();
    EXPECT_EQ(crateBox->size(), Vec2(2, 1));
    EXPECT_EQ(crateBox->attachedRigidbody(), crate);
    // Size 2 x 1 with offset (0, 0.5) on an object at (0, 5) covers x from -1 to 1 and y from 5 to
    // 6, so the point is just inside the corner.
    EXPECT_TRUE(crateBox->overlapPoint({0.9f, 5.9f}));
    // The box belongs to the child Wall, but a collider used by a composite is reported as the
    // composite, with the composite's trigger flag.
    EXPECT_EQ(world().overlapPoint({8, 0})->name(), "Walls");
    EXPECT_TRUE(world().overlapPoint({8, 0})->isTrigger());
    EXPECT_EQ(world().overlapPoint({-3, 3.7f})->name(), "Ball");
    EXPECT_FLOAT_EQ(world().overlapPoint({-3, 3.7f})->bounciness(), 0.5f);
    EXPECT_FLOAT_EQ(world().overlapPoint({0, -0.5f})->density(), 2);

    // With gravity scale 0.5 a fall of 5 units takes about 1.4 s, so two seconds are enough to
    // land on the ground polygon, whose top is at y = 0.
    driver.runFor(2);
    EXPECT_NEAR(crate->transform().position().y, 0, 0.05f);  // landed: the box's bottom edge is at its origin
}

TEST_F(Rigidbody2DTest, UnloadingASceneEmptiesTheWorldButKeptObjectsMoveOver) {
    test::TempContent content;
    content.write("Scenes/Empty.scene.json", R"({"objects": []})");
    box("SceneBox", {0, 0});
    auto* kept = fallingBox("Kept", {5, 0});
    kept->gameObject().dontDestroyOnLoad();
    kept->setGravityScale(0);
    kept->setVelocity({1, 0});
    driver.runFor(0.5);
    ASSERT_GT(world().stepCount(), 0);

    ASSERT_TRUE(driver.loadScene("Empty"));
    // Half a second has already produced far more than 5 steps, so a small count shows that
    // counting began anew with the load.
    EXPECT_LT(world().stepCount(), 5);
    EXPECT_THAT(world().overlapPointAll({0, 0}), IsEmpty());
    const float x = kept->position().x;
    EXPECT_GT(x, 5.4f);
    // The kept body's collider must be registered in the world that is current after the load, and
    // at the place the body had reached.
    EXPECT_EQ(world().overlapPoint({x, 0}), kept->gameObject().getComponent<engine::Collider2D>());
    EXPECT_NEAR(kept->velocity().x, 1, 1e-5f);
    driver.runFor(0.5);
    // Velocity has to work on after the change too: half a second at 1 unit per second.
    EXPECT_NEAR(kept->position().x, x + 0.5f, 0.05f);
}

} // namespace
