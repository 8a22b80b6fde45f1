#pragma once
// Pointer, touch and keyboard state of one frame. Devices (SDL events, the script driver)
// queue raw events at any time; advanceFrame() at the start of a frame turns them into the
// "this frame" flags that components read during the frame.
// Screen positions are pixels with the origin at the bottom-left corner, y up.

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputState {
public:
    enum class FingerAction { Down, Move, Up, Cancel };
    static constexpr int kMouseButtons = 3;

    // fromTouch: the event was made from a touch by the platform, so it makes no touch of its own.
    void queuePointer(Vec2 screenPosition, bool fromTouch = false);
    void queueMouseButton(int button, bool down, bool fromTouch = false);
    // delayFrames: applied at the start of a later frame (a key tap is down, then up a frame later).
    void queueKey(KeyCode key, bool down, int delayFrames = 0);
    void queueText(std::string_view utf8);
    void queueFinger(int fingerId, Vec2 screenPosition, FingerAction action);

    // The mouse's button 0 also reports touch 0 (on by default, as on a touch screen whose
    // primary touch drives button 0).
    void setTouchFromMouse(bool enabled) { _touchFromMouse = enabled; }
    bool touchFromMouse() const { return _touchFromMouse; }

    void advanceFrame();
    // Everything released, nothing queued (focus lost, scene tests starting clean).
    void reset();

    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    Vec2 mousePosition() const { return _pointer; }

    int touchCount() const { return static_cast<int>(_touches.size()); }
    const std::vector<Touch>& touches() const { return _touches; }
    // Throws std::out_of_range for an index outside [0, touchCount()).
    const Touch& touch(int index) const;

    bool key(KeyCode key) const { return test(_keyHeld, key); }
    bool keyDown(KeyCode key) const { return test(_keyDown, key); }
    bool keyUp(KeyCode key) const { return test(_keyUp, key); }
    bool anyKey() const { return _keyHeld.any() || held(0) || held(1) || held(2); }
    bool anyKeyDown() const { return _keyDown.any() || _buttonDown != 0; }
    // Text typed during this frame (UTF-8).
    const std::string& inputString() const { return _text; }

private:
    enum class Kind { Pointer, Button, Key, Text, Finger };
    struct Event {
        Kind kind;
        Vec2 position;
        int code = 0;  // button, key or finger id
        bool down = false;
        bool fromTouch = false;
        FingerAction finger = FingerAction::Down;
        std::string text;
        int delayFrames = 0;
    };

    // False when the event must wait for the next frame (a finger that began this frame ends later).
    bool apply(const Event& e);
    bool applyFinger(int id, Vec2 position, FingerAction action);
    Touch* findTouch(int id);
    bool held(int button) const { return (_buttonHeld >> button) & 1; }
    static bool test(const std::bitset<kKeyCodeLimit>& set, KeyCode key) {
        int k = static_cast<int>(key);
        return k > 0 && k < kKeyCodeLimit && set.test(static_cast<size_t>(k));
    }

    std::vector<Event> _queue;
    Vec2 _pointer;
    unsigned _buttonHeld = 0, _buttonDown = 0, _buttonUp = 0;
    std::bitset<kKeyCodeLimit> _keyHeld, _keyDown, _keyUp;
    std::vector<Touch> _touches;
    std::vector<Vec2> _touchStart;  // position of each touch at the start of the frame
    std::string _text;
    bool _touchFromMouse = true;
};

} // namespace engine
