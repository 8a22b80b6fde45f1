/*
 * Checks the notifications that listeners get while a script moves, presses and releases the
 * pointer over their colliders. Three boxes each carry a PointerLog, and all of them write into
 * the fixture's one list, so the order between objects is tested as well. Each test runs a script
 * and compares that list with the expected sequence.
 */
#include "PhysicsFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/ColliderPointerListener.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes down every notification as "<object>.<notification>" into one shared list.
class PointerLog : public engine::Component, public engine::ColliderPointerListener {
public:
    // Must be set before the first notification, because add() writes through it.
    std::vector<std::string>* log = nullptr;
    // Off by default, as an entry for each hovered frame would break the exact sequences the other
    // tests expect.
    bool recordOver = false;
    void OnMouseEnter() override { add("Enter"); }
    void OnMouseOver() override {
        if (recordOver) add("Over");
    }
    void OnMouseExit() override { add("Exit"); }
    void OnMouseDown() override { add("Down"); }
    void OnMouseDrag() override { add("Drag"); }
    void OnMouseUp() override { add("Up"); }
    void OnMouseUpAsButton() override { add("UpAsButton"); }

private:
    void add(const char* what) {
        // Repeated drags fold into one line: the count of frames is not the point.
        std::string line = name() + "." + what;
        // Drops only a drag that directly repeats the last line. A drag after another entry is
        // kept, and so is a doubled Enter or Down, which would then fail the test.
        if (log->empty() || log->back() != line || line.find(".Drag") == std::string::npos) log->push_back(line);
    }
};

class ColliderPointerEventsTest : public test::PhysicsFixture {
protected:
    ColliderPointerEventsTest() {
        driver.runtime().addSystem(engine::RenderSystem::offscreen(1280, 720));
        engine::installRenderAndInput();
        engine::GameObject::create("Camera")->addComponent<engine::Camera>()->transform().setPosition({0, 0, -10});
        // Back covers -1..1 and Front -0.5..0.5 on both axes. The camera stands at z -10, so Front
        // at z -1 is nearer to it than Back at z 1.
        for (auto* c : {box("Back", {0, 0}, {2, 2}, 1), box("Front", {0, 0}, {1, 1}, -1), box("Side", {4, 0})})
            c->gameObject().addComponent<PointerLog>()->log = &log;
        driver.step();
    }

    void run(const std::string& script) {
        auto result = driver.runScriptText(script);
        // ASSERT_TRUE only leaves this function: after a failed script the calling test still goes
        // on to its own checks.
        ASSERT_TRUE(result.passed) << result.message;
    }

    std::vector<std::string> log;
};

TEST_F(ColliderPointerEventsTest, HoverGoesToTheFrontmostColliderUnderThePointer) {
    // (0.8, 0.8) lies in Back only, (0.2, 0.2) in both boxes and (-5, -5) in none. Back gets its
    // exit although the pointer is still within it, so one collider is hovered at a time.
    run("move 0.8 0.8\nwait 0.05\nmove 0.2 0.2\nwait 0.05\nmove -5 -5\nwait 0.05\n");
    EXPECT_THAT(log, ElementsAre("Back.Enter", "Back.Exit", "Front.Enter", "Front.Exit"));
}

TEST_F(ColliderPointerEventsTest, AClickIsDownUpAndUpAsButtonOnTheSameCollider) {
    run("click Side\nwait 0.05\n");
    EXPECT_THAT(log, ElementsAre("Side.Enter", "Side.Down", "Side.Up", "Side.UpAsButton"));
}

TEST_F(ColliderPointerEventsTest, ReleasingElsewhereIsAnUpWithoutAClick) {
    // The collider that took the press keeps the drags and the up, while hovering moves on to
    // Side.
    run("press 0 0\nwait 0.05\nmove 4 0\nwait 0.05\nrelease 4 0\nwait 0.05\n");
    EXPECT_THAT(log, ElementsAre("Front.Enter", "Front.Down", "Front.Drag", "Front.Exit", "Side.Enter", "Front.Drag",
                                 "Front.Up"));
}

TEST_F(ColliderPointerEventsTest, OverRepeatsEachFrameAndDisabledListenersHearNothing) {
    auto* side = engine::GameObject::find("Side")->getComponent<PointerLog>();
    side->recordOver = true;
    run("move 4 0\nwait 0.05\n");
    EXPECT_GE(std::count(log.begin(), log.end(), "Side.Over"), 3);
    log.clear();
    side->setEnabled(false);
    run("click Side\nwait 0.05\n");
    EXPECT_THAT(log, IsEmpty());
}

} // namespace
