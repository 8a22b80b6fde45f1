/*
 * Runs an exercise in which the player picks, from the boxes of a set, the one whose item has the
 * same shown name as the set's text. Start opens the first question through DoAsk, and a right
 * click shuts canClick until DoAsk runs again.
 */
#include "worksheets/Exercises/CheckGoodBetweenTwoGenericGame.h"

#include "worksheets/Exercises/IndexOf.h"
#include "worksheets/Exercises/ShownName.h"

using OzaUtils::Events::MouseEventType;

void CheckGoodBetweenTwoGenericGame::Start() {
    StartSounds(false);
    _sets.start(static_cast<int>(sets.size()), randomizeSets, true);
    DoAsk();
}

void CheckGoodBetweenTwoGenericGame::DoAsk() {
    // Hides the set played before, so that one set is on screen at a time.
    for (auto& set : sets)
        if (set && set->gameObject().activeSelf()) set->gameObject().setActive(false);
    RegisterQuestion();
    _currentSetScript = sets[static_cast<size_t>(_sets.next())];
    _currentSetScript->gameObject().setActive(true);
    for (auto& box : _currentSetScript->boxes)
        if (box) Listen<OzaUtils::Events::MouseEventSystem>(*box, &CheckGoodBetweenTwoGenericGame::BoxClicked);
    canClick = true;
}

void CheckGoodBetweenTwoGenericGame::BoxClicked(engine::GameObject& box, MouseEventType type) {
    if (!IsClick(type) || !canClick || !_currentSetScript) return;
    const CheckGoodBetweenTwoSet& set = *_currentSetScript;
    const int index = IndexOf(set.boxes, &box);
    // An index below 0 or past the end of items counts as a wrong answer, without reading items.
    const bool right = index >= 0 && index < static_cast<int>(set.items.size()) &&
                       ShownName(*set.items[static_cast<size_t>(index)]) == ShownName(*set.text);
    if (!right) {
        BadAnswer(&box);
        return;
    }
    canClick = false;
    GoodAnswer(&box);
    if (engine::Transform* mark = box.transform().child(0)) mark->gameObject().setActive(true);
    SpawnGoodFX(box.transform().position());
}
