/*
 * Keeps one child active, chosen by index. The setters clamp the index, render and raise
 * CurrentChildChanged. The index is also a scene field that can be written directly, so Awake and
 * Update compare it with _actualCurrentChild, the index last shown, and render on a difference
 * without raising the event.
 */
#include "OzaUtils/Visual/ObjectSequence.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace OzaUtils::Visual {

bool ObjectSequence::reportIfEmpty() const {
    if (!children.empty()) return false;
    engine::Log::error("ObjectSequence '" + gameObject().path() + "' has no children, nothing to show");
    return true;
}

engine::GameObject* ObjectSequence::CurrentChild() const {
    // Null when the index is past the end or the child reference is empty.
    return _currentChild < children.size() ? children[_currentChild].get() : nullptr;
}

void ObjectSequence::setCurrentChildIndex(std::uint32_t spriteIndex) {
    if (reportIfEmpty()) return;
    _currentChild = spriteIndex;
    const auto last = static_cast<std::uint32_t>(children.size() - 1);
    if (_currentChild >= children.size()) {
        _currentChild = last;
        engine::Log::warning("Cannot set current sprite index to " + std::to_string(spriteIndex) + ", using " +
                             std::to_string(last) + " instead!");
    }
    // Keeping both indices equal stops the next Update from rendering the same change again.
    _actualCurrentChild = _currentChild;
    renderCurrentChild();
    CurrentChildChanged.raise(*this, _currentChild);
}

void ObjectSequence::setCurrentChildIndex(int spriteIndex) {
    // Must be caught before the cast: -1 would become 4294967295 and select the last child instead
    // of the first.
    if (spriteIndex < 0) {
        engine::Log::warning("Cannot set current sprite index to negative number, using 0 instead!");
        spriteIndex = 0;
    }
    setCurrentChildIndex(static_cast<std::uint32_t>(spriteIndex));
}

void ObjectSequence::setRandomCurrentChildIndex() {
    if (reportIfEmpty()) return;
    setCurrentChildIndex(engine::Random::range(0, static_cast<int>(children.size())));
}

void ObjectSequence::renderCurrentChild() {
    if (reportIfEmpty()) return;
    engine::GameObject* current = CurrentChild();
    int active = 0;
    bool onlyCurrentActive = true;
    for (const auto& child : children) {
        if (!child || !child->activeSelf()) continue;
        ++active;
        if (child.get() != current) onlyCurrentActive = false;
    }
    // Skips the switching when the current child is already the only active one, so it is not
    // turned off and on again.
    if (active == 1 && onlyCurrentActive) return;
    for (const auto& child : children)
        if (child) child->setActive(false);
    if (current) current->setActive(true);
}

void ObjectSequence::DispatchChangeEvent() { CurrentChildChanged.raise(*this, _currentChild); }

std::optional<std::size_t> ObjectSequence::savedComponentIndex(int index) const {
    if (reportIfEmpty()) return std::nullopt;
    // Clamps to the children, not to SavedComponents, whose length the caller checks itself. With
    // 5 children, -1 gives 0 and 7 gives 4.
    const int last = static_cast<int>(children.size()) - 1;
    if (index < 0 || index > last) {
        const int used = index < 0 ? 0 : last;
        engine::Log::warning("Cannot get saved compoment " + std::to_string(index) + ", using " +
                             std::to_string(used) + " instead!");
        index = used;
    }
    return static_cast<std::size_t>(index);
}

void ObjectSequence::showStoredIndex() {
    if (children.empty() || _currentChild == _actualCurrentChild) return;
    // A stored 7 with 5 children becomes 4, and writing it back makes the two indices match, so
    // later frames return early.
    _currentChild = std::min<std::uint32_t>(_currentChild, static_cast<std::uint32_t>(children.size() - 1));
    renderCurrentChild();
    _actualCurrentChild = _currentChild;
}

void ObjectSequence::Awake() {
    if (reportIfEmpty()) return;
    showStoredIndex();
}

void ObjectSequence::Start() {
    if (children.empty()) return;
    if (startRandom) setRandomCurrentChildIndex();
    // Needed even without a random start: both indices begin at 0, so Awake renders nothing for a
    // stored index of 0.
    renderCurrentChild();
}

void ObjectSequence::Update() { showStoredIndex(); }

} // namespace OzaUtils::Visual
