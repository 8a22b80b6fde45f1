/*
 * Matches letters to the shown item by name. DoAsk shows the next item and clears the highlights
 * of the previous one; LetterClicked compares the two shown names exactly, case included. A right
 * click lights the matching highlight and starts the sparkle, after which the base class asks
 * again.
 */
#include "worksheets/Exercises/FirstLetterGenericGame.h"

#include "worksheets/Exercises/IndexOf.h"
#include "worksheets/Exercises/ShownName.h"

#include "OzaUtils/Events/SequenceMouseEvent.h"


using OzaUtils::Events::MouseEventType;
using OzaUtils::Visual::ObjectSequence;

void FirstLetterGenericGame::Start() {
    StartSounds(true);
    _items.start(static_cast<int>(itemSequence->childCount()), randomizeItems, true);
    if (relistenButton) ListenForRelisten(*relistenButton);
    for (auto& letter : letters)
        if (letter) Listen<OzaUtils::Events::SequenceMouseEvent>(letter->gameObject(), &FirstLetterGenericGame::LetterClicked);
    DoAsk();
}

void FirstLetterGenericGame::DoAsk() {
    RegisterQuestion();
    itemSequence->setCurrentChildIndex(_items.next());
    for (auto& mark : coloredLetters)
        if (mark && mark->activeSelf()) mark->setActive(false);
    SilenceSounds();
    canClick = true;
}

void FirstLetterGenericGame::LetterClicked(ObjectSequence& letter, MouseEventType type) {
    if (!IsClick(type) || !canClick) return;
    if (ShownName(letter) != ShownName(*itemSequence)) {
        BadAnswer(&letter);
        return;
    }
    // Closed before SpawnGoodFX, which may call DoAsk directly; closing it afterwards would lock
    // the question just asked.
    canClick = false;
    GoodAnswer(&letter);
    const int index = IndexOf(letters, &letter);
    // coloredLetters may be shorter than letters or have empty entries; such a letter is still
    // right, just without a highlight.
    if (index >= 0 && index < static_cast<int>(coloredLetters.size()) && coloredLetters[static_cast<size_t>(index)])
        coloredLetters[static_cast<size_t>(index)]->setActive(true);
    SpawnGoodFX(ShownPosition(*itemSequence));
}
