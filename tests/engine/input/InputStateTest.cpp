/*
 * Drives InputState directly, without an engine runtime. Each test of it queues pointer, button,
 * finger, key or text events, calls advanceFrame() and then reads what that frame reports, so the
 * order queue, advance, read holds throughout. Down and up edges last for one frame, while held
 * state persists until a release is queued. The touch tests compare a whole frame at once through
 * phases(), and a last test covers reading key names back.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::InputState;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using Finger = InputState::FingerAction;

// Writes the touches as "id:phase" joined by spaces, in the order touches() gives them; no touches
// give an empty string. The phase value indexes the table below, so the table must keep the order
// of the TouchPhase enumerators.
std::string phases(const InputState& s) {
    std::string out;
    const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
    for (const auto& t : s.touches()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId);
        out += ':';
        out += names[static_cast<int>(t.phase)];
    }
    return out;
}

TEST(InputState, MouseButtonsAreDownForOneFrameHeldUntilReleasedUpForOneFrame) {
    InputState s;
    s.queuePointer({10, 20});
    s.queueMouseButton(1, true);
    s.advanceFrame();
    EXPECT_TRUE(s.mouseButtonDown(1));
    EXPECT_TRUE(s.mouseButton(1));
    EXPECT_FALSE(s.mouseButtonDown(0));
    EXPECT_EQ(s.mousePosition(), (Vec2{10, 20}));
    s.advanceFrame();
    // The down edge ends by itself after one frame, although no new event was queued, while the
    // held state stays.
    EXPECT_FALSE(s.mouseButtonDown(1));
    EXPECT_TRUE(s.mouseButton(1));
    s.queueMouseButton(1, false);
    s.advanceFrame();
    EXPECT_TRUE(s.mouseButtonUp(1));
    EXPECT_FALSE(s.mouseButton(1));
    s.advanceFrame();
    EXPECT_FALSE(s.mouseButtonUp(1));
    // Reading an unknown button answers false, but queueing one throws, and 3 is already out of
    // range.
    EXPECT_FALSE(s.mouseButton(7));
    EXPECT_THROW(s.queueMouseButton(3, true), std::out_of_range);
}

TEST(InputState, TouchPhasesFollowTheFinger) {
    InputState s;
    struct Step {
        std::vector<std::pair<Finger, Vec2>> events;  // finger 4
        std::string expected;
    };
    // Each step is one frame, and an empty event list is a frame without input. The second move to
    // {5, 1} changes no position, so it has to read as stationary and not as moved.
    const std::vector<Step> steps = {
        {{{Finger::Down, {1, 1}}}, "4:began"},
        {{}, "4:stationary"},
        {{{Finger::Move, {5, 1}}}, "4:moved"},
        {{{Finger::Move, {5, 1}}}, "4:stationary"},
        {{{Finger::Up, {6, 1}}}, "4:ended"},
        {{}, ""},
        // Down and up between two frames: began, then ended in the next frame.
        {{{Finger::Down, {2, 2}}, {Finger::Up, {2, 2}}}, "4:began"},
        {{}, "4:ended"},
        {{{Finger::Down, {3, 3}}}, "4:began"},
        {{{Finger::Cancel, {3, 3}}}, "4:canceled"},
        {{}, ""},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        for (auto [action, p] : steps[i].events) s.queueFinger(4, p, action);
        s.advanceFrame();
        EXPECT_EQ(phases(s), steps[i].expected) << "frame " << i;
        // The finger still counts in the frame that reports ended or canceled and is gone in the
        // next, so only the steps with an empty text expect 0.
        EXPECT_EQ(s.touchCount(), steps[i].expected.empty() ? 0 : 1);
    }
}

TEST(InputState, TouchesKeepTheirOwnIdsAndDeltas) {
    InputState s;
    s.queueFinger(1, {0, 0}, Finger::Down);
    s.queueFinger(2, {50, 50}, Finger::Down);
    s.advanceFrame();
    s.queueFinger(2, {53, 46}, Finger::Move);
    s.advanceFrame();
    EXPECT_EQ(phases(s), "1:stationary 2:moved");
    // touch() takes an index into the list, not a finger id: index 1 is finger 2, whose way from
    // {50, 50} to {53, 46} gives {3, -4}. Index 2 is past the end although a finger has that id.
    EXPECT_EQ(s.touch(1).deltaPosition, (Vec2{3, -4}));
    EXPECT_EQ(s.touch(1).position, (Vec2{53, 46}));
    EXPECT_THROW(s.touch(2), std::out_of_range);
}

TEST(InputState, MouseButtonZeroAlsoReportsTouchZero) {
    InputState s;
    s.queuePointer({10, 10});
    s.queueMouseButton(0, true);
    s.advanceFrame();
    EXPECT_EQ(phases(s), "0:began");
    // No finger event is queued here: while button 0 is held, moving the pointer is enough to move
    // touch 0.
    s.queuePointer({12, 10});
    s.advanceFrame();
    EXPECT_EQ(phases(s), "0:moved");
    s.queueMouseButton(0, false);
    s.advanceFrame();
    EXPECT_EQ(phases(s), "0:ended");
    EXPECT_TRUE(s.mouseButtonUp(0));

    // A mouse event the platform made from a real touch makes no second touch.
    s.advanceFrame();
    s.queueMouseButton(0, true, /*fromTouch=*/true);
    s.advanceFrame();
    EXPECT_EQ(s.touchCount(), 0);
    EXPECT_TRUE(s.mouseButtonDown(0));

    // A fresh state, so that the button still held in the first one cannot affect the count.
    InputState plain;
    plain.setTouchFromMouse(false);
    plain.queueMouseButton(0, true);
    plain.advanceFrame();
    EXPECT_EQ(plain.touchCount(), 0);
}

TEST(InputState, KeysAndTypedText) {
    InputState s;
    // Press and release come before the same frame. The first frame shows the key as down and
    // held, and the release waits for the second, so a quick tap is not lost.
    s.queueKey(KeyCode::A, true);
    s.queueKey(KeyCode::A, false, 1);
    s.queueText("ș");
    s.queueText("ț");
    s.advanceFrame();
    EXPECT_TRUE(s.keyDown(KeyCode::A));
    EXPECT_TRUE(s.key(KeyCode::A));
    EXPECT_TRUE(s.anyKeyDown());
    EXPECT_EQ(s.inputString(), "șț");
    s.advanceFrame();
    EXPECT_TRUE(s.keyUp(KeyCode::A));
    EXPECT_FALSE(s.key(KeyCode::A));
    EXPECT_EQ(s.inputString(), "");
    s.queueKey(KeyCode::Escape, true);
    // The reset falls between queueing and the frame, so it has to drop waiting events too;
    // otherwise Escape would show as down.
    s.reset();
    s.advanceFrame();
    EXPECT_FALSE(s.keyDown(KeyCode::Escape));
}

TEST(KeyCodeNames, ScriptNamesReadBack) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    for (Case c : {Case{"a", KeyCode::A}, Case{"Z", KeyCode::Z}, Case{"7", KeyCode::Alpha7}, Case{"Alpha0", KeyCode::Alpha0},
                   Case{"Return", KeyCode::Return}, Case{"Escape", KeyCode::Escape}, Case{"Space", KeyCode::Space},
                   Case{"Backspace", KeyCode::Backspace}, Case{"LeftArrow", KeyCode::LeftArrow},
                   Case{"UpArrow", KeyCode::UpArrow}}) {
        EXPECT_EQ(engine::parseKeyCode(c.name), c.key) << c.name;
        // Goes from key to name and back and compares keys, not spellings, since "7" and "Alpha0"
        // show that a digit key can be written in a short or a long form.
        EXPECT_EQ(engine::parseKeyCode(engine::keyName(c.key)), c.key) << c.name;
    }
    for (const char* bad : {"", "None", "ab", "Alpha", "return", "ă"}) EXPECT_FALSE(engine::parseKeyCode(bad)) << bad;
}

} // namespace
