/*
 * Checks the trigger and collision notifications that both sides of a contact receive. In the
 * fixture a Ball falls from y 6 through the Zone trigger onto the Ground, and a ContactLog on each
 * of the three writes down what it hears as "Kind:Other". The tests let the simulation run, then
 * compare the sequence of events or count single ones. Some change the scene first or in the
 * middle of the fall, by disabling, destroying or replacing its objects.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactListener2D.h"

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;

namespace {

using engine::Vec2;

// Records "Kind:Other" per notification, and the last collision seen.
class ContactLog : public engine::Component, public engine::ContactListener2D {
public:
    std::vector<std::string> events;
    // Set on enter only, so it keeps the values of the impact after the ball has come to rest.
    engine::Collision2D lastCollision;
    std::function<void(engine::Collider2D&)> onTriggerEnter;

    void OnTriggerEnter2D(engine::Collider2D& other) override {
        events.push_back("TriggerEnter:" + other.name());
        // Runs after the event is recorded, because the hook may destroy the object that other
        // belongs to.
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay2D(engine::Collider2D& other) override { events.push_back("TriggerStay:" + other.name()); }
    void OnTriggerExit2D(engine::Collider2D& other) override { events.push_back("TriggerExit:" + other.name()); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        events.push_back("CollisionEnter:" + c.collider->name());
        lastCollision = c;
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override { events.push_back("CollisionStay:" + c.collider->name()); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { events.push_back("CollisionExit:" + c.collider->name()); }

    // Consecutive repeats folded into one, so a sequence reads "Enter, Stay, Exit".
    std::vector<std::string> folded() const {
        // Only neighbours fold: Enter, Stay, Stay, Exit becomes Enter, Stay, Exit, while a second
        // Enter later on would still show.
        std::vector<std::string> out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }
    // Searches the full list, so it also catches an enter repeated back to back, which folded()
    // would hide.
    long count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
};

class ContactNotificationTest : public test::PhysicsFixture {
protected:
    ContactNotificationTest() {
        // From top to bottom: the ball starts at y 6, Zone covers 2.5..3.5 and the top of Ground
        // is at 0.5.
        ground = box("Ground", {0, 0}, {10, 1});
        zone = box("Zone", {0, 3}, {4, 1});
        zone->setTrigger(true);
        auto* ballObject = engine::GameObject::create("Ball");
        ballObject->transform().setPosition({0, 6, 0});
        ball = ballObject->addComponent<engine::Rigidbody2D>();
        ballObject->addComponent<engine::CircleCollider2D>()->setRadius(0.25f);
        ballLog = ballObject->addComponent<ContactLog>();
        zoneLog = zone->gameObject().addComponent<ContactLog>();
        groundLog = ground->gameObject().addComponent<ContactLog>();
    }

    engine::BoxCollider2D* ground;
    engine::BoxCollider2D* zone;
    engine::Rigidbody2D* ball;
    ContactLog* ballLog;
    ContactLog* zoneLog;
    ContactLog* groundLog;
};

TEST_F(ContactNotificationTest, AFallingBodyEntersStaysInAndLeavesATriggerThenLands) {
    // The ball's centre falls from 6 to 0.75, which takes about one second at a gravity of 9.8;
    // the rest of the time gives the stay events.
    driver.runFor(3);
    EXPECT_THAT(ballLog->folded(), ElementsAre("TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone",
                                               "CollisionEnter:Ground", "CollisionStay:Ground"));
    EXPECT_EQ(ballLog->count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(ballLog->count("TriggerExit:Zone"), 1);
    EXPECT_EQ(ballLog->count("CollisionEnter:Ground"), 1);
    EXPECT_THAT(zoneLog->folded(), ElementsAre("TriggerEnter:Ball", "TriggerStay:Ball", "TriggerExit:Ball"));
    EXPECT_THAT(groundLog->folded(), ElementsAre("CollisionEnter:Ball", "CollisionStay:Ball"));

    // Seen from the ground: the ball came down onto it.
    const engine::Collision2D& hit = groundLog->lastCollision;
    // otherCollider is the listener's own collider, while collider and rigidbody belong to the
    // object that hit it.
    EXPECT_EQ(hit.otherCollider, ground);
    EXPECT_EQ(hit.rigidbody, ball);
    // A fall of 5.25 units ends at about -10, so -5 is a loose limit.
    EXPECT_LT(hit.relativeVelocity.y, -5);
    ASSERT_FALSE(hit.contacts.empty());
    // The normal points towards the listener's side of the contact: down in the ground's log, up
    // in the ball's.
    EXPECT_NEAR(hit.contacts[0].normal.y, -1, 1e-4f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_NEAR(ballLog->lastCollision.contacts.at(0).normal.y, 1, 1e-4f);
}

TEST_F(ContactNotificationTest, DisablingATriggerWithABodyInsideReportsTheExitAtOnce) {
    ASSERT_TRUE(driver.runUntil([&] { return zoneLog->count("TriggerEnter:Ball") == 1; }, 3));
    // Done as soon as the ball is inside. The exits are read with no frame in between, so
    // setEnabled() itself has to deliver them to both sides.
    zone->setEnabled(false);
    EXPECT_EQ(ballLog->events.back(), "TriggerExit:Zone");
    EXPECT_EQ(zoneLog->events.back(), "TriggerExit:Ball");
    // Further steps must neither repeat the exit nor report a new enter.
    driver.runFor(3);
    EXPECT_EQ(ballLog->count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(ballLog->count("TriggerExit:Zone"), 1);
}

TEST_F(ContactNotificationTest, DisabledListenersHearNothingAndAListenerMayDestroyTheOtherObject) {
    groundLog->setEnabled(false);
    // Destroys the ball from inside its own enter notification. The zone must still hear the exit,
    // and as its log reads the ball's name, that has to happen while the ball can still be used.
    zoneLog->onTriggerEnter = [](engine::Collider2D& other) { engine::destroyImmediate(&other.gameObject()); };
    driver.runFor(3);
    EXPECT_TRUE(groundLog->events.empty());
    EXPECT_THAT(zoneLog->events, ElementsAre("TriggerEnter:Ball", "TriggerExit:Ball"));
    EXPECT_FALSE(engine::GameObject::find("Ball"));
}

TEST_F(ContactNotificationTest, TheRigidbodysObjectHearsOfItsChildColliders) {
    auto* crateObject = engine::GameObject::create("Crate");
    crateObject->transform().setPosition({3, 4, 0});
    crateObject->addComponent<engine::Rigidbody2D>();
    auto* crateLog = crateObject->addComponent<ContactLog>();
    // The collider is on the child, but the body and the log are on the parent, so the contact has
    // to be reported to the body's object. At x 3 the crate falls past Zone, which ends at x 2.
    auto* part = box("Part", {3, 4}, {0.5f, 0.5f}, 0, &crateObject->transform());
    EXPECT_EQ(part->attachedRigidbody(), crateObject->getComponent<engine::Rigidbody2D>());
    driver.runFor(3);
    EXPECT_EQ(crateLog->count("CollisionEnter:Ground"), 1);
}

TEST_F(ContactNotificationTest, ABodyOnTwoPiecesOfOneColliderEntersOnce) {
    // From here on ground and groundLog must not be used, as their object is gone.
    engine::destroyImmediate(&ground->gameObject());
    auto* floor = engine::GameObject::create("Floor")->addComponent<engine::PolygonCollider2D>();
    // Two squares that meet at x 0 form one collider. The plank covers x -1.5..1.5 and so touches
    // both, yet this is one pair of colliders and has to count as one enter.
    floor->setPaths({{{-2, -1}, {0, -1}, {0, 0}, {-2, 0}}, {{0, -1}, {2, -1}, {2, 0}, {0, 0}}});
    auto* floorLog = floor->gameObject().addComponent<ContactLog>();
    auto* plank = fallingBox("Plank", {0, 2}, {3, 0.2f});
    driver.runFor(3);
    EXPECT_EQ(floorLog->count("CollisionEnter:Plank"), 1);
    EXPECT_EQ(floorLog->count("CollisionExit:Plank"), 0);
    EXPECT_NEAR(plank->position().y, 0.1f, 0.05f);
}

} // namespace
