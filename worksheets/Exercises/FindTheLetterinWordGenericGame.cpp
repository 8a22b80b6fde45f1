/*
 * Plays one set of boxes at a time, with several right answers per set. DoAsk activates the next
 * set, registers its clips and listeners and counts the boxes to find. BoxClicked judges each
 * click through IsGoodItem, retires the found box and counts down; only at zero does it start the
 * sparkle that leads to the next set.
 */
#include "worksheets/Exercises/FindTheLetterinWordGenericGame.h"

#include "worksheets/Exercises/IndexOf.h"
#include "worksheets/Exercises/ShownName.h"

using OzaUtils::Events::MouseEventSystem;
using OzaUtils::Events::MouseEventType;

void FindTheLetterinWordGenericGame::Start() {
    StartSounds(false);
    _sets.start(static_cast<int>(sets.size()), randomizeSets, true);
    DoAsk();
}

void FindTheLetterinWordGenericGame::DoAsk() {
    for (auto& set : sets)
        if (set && set->activeSelf()) set->setActive(false);
    RegisterQuestion();
    engine::GameObject& shown = *sets[static_cast<size_t>(_sets.next())];
    shown.setActive(true);
    _currentSetScript = shown.getComponent<FindLetterInWordSet>();
    const FindLetterInWordSet& set = *_currentSetScript;
    // Each set brings its own clips, so the task list is replaced here and not filled in Start;
    // TaskIndexFor indexes it by button position.
    RegisterTasks(set.requirementClips);
    for (auto& button : set.reListenButtons)
        if (button) ListenForRelisten(*button);
    for (auto& box : set.boxes)
        if (box) _boxSubscriptions[box.get()] = Listen<MouseEventSystem>(*box, &FindTheLetterinWordGenericGame::BoxClicked);
    _numberOfGoodBoxes = CountGoodBoxes(set);
    SilenceSounds();
    canClick = true;
}

int FindTheLetterinWordGenericGame::TaskIndexFor(const engine::GameObject& button) const {
    return _currentSetScript ? IndexOf(_currentSetScript->reListenButtons, &button) : -1;
}

bool FindTheLetterinWordGenericGame::IsGoodItem(const FindLetterInWordSet& set, size_t index) const {
    // The comparison is case-sensitive: for the letter "m", "masa" is good, while "Masa" and "cam"
    // are not.
    return index < set.itemSequences.size() &&
           ShownName(*set.itemSequences[index]).starts_with(ShownName(*set.letterSequence));
}

int FindTheLetterinWordGenericGame::CountGoodBoxes(const FindLetterInWordSet& set) const {
    int count = 0;
    // Adds 1 for each good item, through the virtual IsGoodItem, so an override changes the count
    // as well as the judging.
    for (size_t i = 0; i < set.itemSequences.size(); ++i) count += IsGoodItem(set, i);
    return count;
}

void FindTheLetterinWordGenericGame::BoxClicked(engine::GameObject& box, MouseEventType type) {
    if (!IsClick(type) || !canClick || !_currentSetScript) return;
    const int index = IndexOf(_currentSetScript->boxes, &box);
    if (index < 0 || !IsGoodItem(*_currentSetScript, static_cast<size_t>(index))) {
        BadAnswer(&box);
        return;
    }
    // A found box must stop listening: a second click on it would lower _numberOfGoodBoxes again
    // and end the set with words still to find.
    if (auto found = _boxSubscriptions.find(&box); found != _boxSubscriptions.end()) {
        if (auto* events = box.getComponent<MouseEventSystem>()) events->MouseEvent.unsubscribe(found->second);
        _boxSubscriptions.erase(found);
    }
    GoodAnswer(&box);
    if (engine::Transform* mark = box.transform().child(0)) mark->gameObject().setActive(true);
    // With three good boxes the count goes 2, 1, 0: the first two finds each open a new question
    // and leave clicks on, the third ends the set.
    if (--_numberOfGoodBoxes > 0) {
        RegisterQuestion();
        return;
    }
    canClick = false;
    SpawnGoodFX(box.transform().position());
}
