/*
 * Asks where letterToCheck stands in the name of the shown picture. Start sets up sounds, order
 * and buttons, and DoAsk shows the next picture. ColorButtonClicked works out the expected
 * position with ExpectedButton at click time, so no answer is stored between questions.
 */
#include "worksheets/Exercises/SelectGoodColorGenericGame.h"

#include "worksheets/Exercises/IndexOf.h"
#include "worksheets/Exercises/ShownName.h"

using OzaUtils::Events::MouseEventType;

int SelectGoodColorGenericGame::ExpectedButton(std::string_view word, std::string_view letter) {
    // The start is tested first, so with "a" the word "ana" gives 0, "masa" 2 and "cap" 1; a word
    // without the letter also gives 1.
    if (word.starts_with(letter)) return 0;
    if (word.ends_with(letter)) return 2;
    return 1;
}

void SelectGoodColorGenericGame::Start() {
    StartSounds(true);
    // Each picture once; the exercise ends when none is left.
    _pictures.start(static_cast<int>(objectToColorizeSequence->childCount()), randomizeItems, false);
    if (relistenButton) ListenForRelisten(*relistenButton);
    for (auto& button : colorButtons)
        if (button) Listen<OzaUtils::Events::MouseEventSystem>(*button, &SelectGoodColorGenericGame::ColorButtonClicked);
    DoAsk();
}

void SelectGoodColorGenericGame::DoAsk() {
    RegisterQuestion();
    objectToColorizeSequence->setCurrentChildIndex(_pictures.next());
    SilenceSounds();
    canClick = true;
}

void SelectGoodColorGenericGame::ColorButtonClicked(engine::GameObject& button, MouseEventType type) {
    if (!IsClick(type) || !canClick) return;
    const int index = IndexOf(colorButtons, &button);
    // A button outside colorButtons has index -1, which ExpectedButton never returns, so it counts
    // as wrong.
    if (index != ExpectedButton(ShownName(*objectToColorizeSequence), letterToCheck)) {
        BadAnswer(index);
        return;
    }
    canClick = false;
    GoodAnswer(index);
    SpawnGoodFX(button.transform().position());
}
