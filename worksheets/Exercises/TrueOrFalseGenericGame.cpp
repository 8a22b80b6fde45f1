/*
 * Judges a button by the letter paired with it. DoAsk shows the next item and puts the result
 * display back to neutral; ButtonClicked finds the letter at the button's index and compares its
 * name with the item's. A right click fills the result display before the sparkle starts, since
 * DoAsk may follow at once and reset it.
 */
#include "worksheets/Exercises/TrueOrFalseGenericGame.h"

#include "worksheets/Exercises/IndexOf.h"
#include "worksheets/Exercises/ShownName.h"

#include "OzaUtils/Common/StringUtils.h"
#include "OzaUtils/Events/SequenceMouseEvent.h"

using OzaUtils::Common::StringUtils;
using OzaUtils::Events::MouseEventType;
using OzaUtils::Visual::ObjectSequence;

void TrueOrFalseGenericGame::Start() {
    StartSounds(false);
    _items.start(static_cast<int>(itemSequence->childCount()), randomizeItems, true);
    for (auto& button : buttonSequences)
        if (button) Listen<OzaUtils::Events::SequenceMouseEvent>(button->gameObject(), &TrueOrFalseGenericGame::ButtonClicked);
    DoAsk();
}

void TrueOrFalseGenericGame::DoAsk() {
    RegisterQuestion();
    itemSequence->setCurrentChildIndex(_items.next());
    mainLetterSequence->gameObject().setActive(false);
    mainButtonSequence->setCurrentChildIndex(0);
    SilenceSounds();
    canClick = true;
}

void TrueOrFalseGenericGame::ButtonClicked(ObjectSequence& button, MouseEventType type) {
    if (!IsClick(type) || !canClick) return;
    const int index = IndexOf(buttonSequences, &button);
    // A button without a letter at its index gets null here and is judged wrong below.
    const ObjectSequence* letter =
        index >= 0 && index < static_cast<int>(letterSequences.size()) ? letterSequences[static_cast<size_t>(index)].get() : nullptr;
    const std::string item = StringUtils::ToLower(ShownName(*itemSequence));
    if (!letter || item != StringUtils::ToLower(ShownName(*letter))) {
        BadAnswer(&button);
        return;
    }
    canClick = false;
    GoodAnswer(&button);
    // The index is copied, not the name, so the main letter must order its children as the letter
    // sequences do.
    mainLetterSequence->setCurrentChildIndex(letter->CurrentChildIndex());
    mainLetterSequence->gameObject().setActive(true);
    // The item name is already lower-cased, so "A" also selects child 1; other names select child
    // 2.
    mainButtonSequence->setCurrentChildIndex(item == "a" ? 1 : 2);
    SpawnGoodFX(button.transform().position());
}
