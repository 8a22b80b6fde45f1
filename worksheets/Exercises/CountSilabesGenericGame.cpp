/*
 * Asks for the syllable count of one picture at a time. Start prepares sounds, order and listeners
 * before the first DoAsk, which needs the sound manager and the started order. NumberButtonClicked
 * then compares the clicked button's position with the count on the shown picture, and a right
 * click leads through the sparkle back to DoAsk.
 */
#include "worksheets/Exercises/CountSilabesGenericGame.h"

#include "worksheets/Exercises/IndexOf.h"
#include "worksheets/Exercises/NumberOfSilabes.h"
#include "worksheets/Exercises/ShownName.h"

using OzaUtils::Events::MouseEventType;

namespace {
// Children count from 0, so this is the button's second child, or null when it has none.
engine::GameObject* mark(const engine::GameObject& button) {
    engine::Transform* second = button.transform().child(1);
    return second ? &second->gameObject() : nullptr;
}
} // namespace

void CountSilabesGenericGame::Start() {
    StartSounds(true);
    _pictures.start(static_cast<int>(silabeObjectSequence->childCount()), randomizeSilabeObject, true);
    if (relistenButton) ListenForRelisten(*relistenButton);
    for (auto& button : numberButtons)
        if (button) Listen<OzaUtils::Events::MouseEventSystem>(*button, &CountSilabesGenericGame::NumberButtonClicked);
    DoAsk();
}

void CountSilabesGenericGame::DoAsk() {
    RegisterQuestion();
    silabeObjectSequence->setCurrentChildIndex(_pictures.next());
    for (auto& button : numberButtons)
        if (engine::GameObject* shown = button ? mark(*button) : nullptr) shown->setActive(false);
    SilenceSounds();
    canClick = true;
}

void CountSilabesGenericGame::NumberButtonClicked(engine::GameObject& button, MouseEventType type) {
    if (!IsClick(type) || !canClick) return;
    const int index = IndexOf(numberButtons, &button);
    const engine::GameObject* picture = silabeObjectSequence->CurrentChild();
    const auto* count = picture ? picture->getComponent<NumberOfSilabes>() : nullptr;
    // A picture without the component counts as the component's default, one syllable.
    const int syllables = count ? count->numberOfSilabes : NumberOfSilabes{}.numberOfSilabes;
    // For three syllables only index 2 passes, as 2 + 1 = 3.
    if (syllables != index + 1) {
        BadAnswer(index);
        return;
    }
    canClick = false;
    GoodAnswer(index);
    // Shown before SpawnGoodFX, which without a particle system asks the next question at once; a
    // later call would leave the mark on that question.
    if (engine::GameObject* shown = mark(button)) shown->setActive(true);
    SpawnGoodFX(ShownPosition(*silabeObjectSequence));
}
