/*
 * Collects raw input events in a queue and applies them at the start of a frame, which yields held
 * states, one-frame edges, typed text and touches. The queue methods only append; advanceFrame
 * clears the previous frame's edges, then passes events in order to apply, which routes fingers to
 * applyFinger. An event that cannot take effect yet returns false and stays queued with those
 * behind it. _touches and _touchStart are parallel lists and must change together.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void InputState::queuePointer(Vec2 p, bool fromTouch) {
    _queue.push_back({Kind::Pointer, p, 0, false, fromTouch, {}, {}, 0});
}

void InputState::queueMouseButton(int button, bool down, bool fromTouch) {
    if (button < 0 || button >= kMouseButtons) throw std::out_of_range("mouse button " + std::to_string(button));
    _queue.push_back({Kind::Button, {}, button, down, fromTouch, {}, {}, 0});
}

void InputState::queueKey(KeyCode key, bool down, int delayFrames) {
    _queue.push_back({Kind::Key, {}, static_cast<int>(key), down, false, {}, {}, delayFrames});
}

void InputState::queueText(std::string_view utf8) {
    _queue.push_back({Kind::Text, {}, 0, false, false, {}, std::string(utf8), 0});
}

void InputState::queueFinger(int fingerId, Vec2 p, FingerAction action) {
    _queue.push_back({Kind::Finger, p, fingerId, false, true, action, {}, 0});
}

void InputState::advanceFrame() {
    _buttonDown = _buttonUp = 0;
    _keyDown.reset();
    _keyUp.reset();
    _text.clear();
    // Finished touches stay readable for the whole frame in which they ended and go only now.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    _touchStart.clear();
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        _touchStart.push_back(t.position);
    }

    std::vector<Event> later;
    bool blocked = false;  // once one event waits, the ones after it wait too, so the order holds
    for (Event& e : _queue) {
        // A delayed event counts down even while others are blocked and does not hold up later
        // ones. With a delay of 1 it is kept in this frame and applied in the next.
        if (e.delayFrames > 0) {
            --e.delayFrames;
            later.push_back(std::move(e));
        } else if (blocked || !apply(e)) {
            blocked = true;
            later.push_back(std::move(e));
        }
    }
    _queue = std::move(later);
}

bool InputState::apply(const Event& e) {
    // Mouse events that came from a real finger make no simulated touch, since that finger reports
    // its own.
    const bool simulateTouch = _touchFromMouse && !e.fromTouch;
    switch (e.kind) {
    case Kind::Pointer:
        _pointer = e.position;
        if (simulateTouch && held(0)) applyFinger(0, e.position, FingerAction::Move);
        return true;
    case Kind::Button: {
        const unsigned bit = 1u << e.code;
        // Only a change of state sets an edge, so a second press without a release between is
        // ignored.
        if (e.down && !(_buttonHeld & bit)) {
            // The touch goes first: if it has to wait, the button bits are still unchanged and the
            // whole event can be repeated next frame.
            if (simulateTouch && e.code == 0 && !applyFinger(0, _pointer, FingerAction::Down)) return false;
            _buttonHeld |= bit;
            _buttonDown |= bit;
        } else if (!e.down && (_buttonHeld & bit)) {
            if (simulateTouch && e.code == 0 && !applyFinger(0, _pointer, FingerAction::Up)) return false;
            _buttonHeld &= ~bit;
            _buttonUp |= bit;
        }
        return true;
    }
    case Kind::Key: {
        // Unusable codes count as handled, because returning false would block the queue behind
        // them.
        if (e.code <= 0 || e.code >= kKeyCodeLimit) return true;
        const auto k = static_cast<size_t>(e.code);
        if (e.down && !_keyHeld.test(k)) {
            _keyHeld.set(k);
            _keyDown.set(k);
        } else if (!e.down && _keyHeld.test(k)) {
            _keyHeld.reset(k);
            _keyUp.set(k);
        }
        return true;
    }
    case Kind::Text:
        _text += e.text;
        return true;
    case Kind::Finger:
        return applyFinger(e.code, e.position, e.finger);
    }
    return true;
}

Touch* InputState::findTouch(int id) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    return it == _touches.end() ? nullptr : &*it;
}

bool InputState::applyFinger(int id, Vec2 p, FingerAction action) {
    Touch* t = findTouch(id);
    // The position in _touches is also the index of the finger's entry in _touchStart.
    const auto index = t ? static_cast<size_t>(t - _touches.data()) : 0;
    switch (action) {
    case FingerAction::Down:
        if (t) {
            // A finger that ended this frame comes down again in the next one.
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
            return true;
        }
        _touches.push_back({id, p, {}, TouchPhase::Began});
        _touchStart.push_back(p);
        return true;
    case FingerAction::Move:
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
        t->position = p;
        // Measured from the start of the frame, so several moves add up: from x 10 to 13 and then
        // 15 gives 5, not 2.
        t->deltaPosition = p - _touchStart[index];
        // A touch that began in this frame keeps Began even if it moves.
        if (t->phase == TouchPhase::Stationary && t->deltaPosition != Vec2{}) t->phase = TouchPhase::Moved;
        return true;
    case FingerAction::Up:
    case FingerAction::Cancel:
        if (!t) return true;
        // When press and release arrive before the same frame, the release waits, so the touch
        // shows Began first and Ended a frame later. With touch simulation on, the mouse button is
        // held back the same way.
        if (t->phase == TouchPhase::Began) return false;  // every touch shows Began for one frame
        t->position = p;
        t->deltaPosition = p - _touchStart[index];
        t->phase = action == FingerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    return true;
}

// Touches vanish without an Ended phase, and held keys without an up edge. The pointer position
// and the touch-from-mouse setting are kept.
void InputState::reset() {
    _queue.clear();
    _buttonHeld = _buttonDown = _buttonUp = 0;
    _keyHeld.reset();
    _keyDown.reset();
    _keyUp.reset();
    _touches.clear();
    _touchStart.clear();
    _text.clear();
}

// The range test comes before the shift, as shifting by a negative or too large count is
// undefined.
bool InputState::mouseButton(int button) const { return button >= 0 && button < kMouseButtons && held(button); }
bool InputState::mouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && ((_buttonDown >> button) & 1);
}
bool InputState::mouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && ((_buttonUp >> button) & 1);
}

const Touch& InputState::touch(int index) const {
    if (index < 0 || index >= touchCount()) throw std::out_of_range("touch index " + std::to_string(index));
    return _touches[static_cast<size_t>(index)];
}

} // namespace engine
