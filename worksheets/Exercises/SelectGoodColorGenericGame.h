#pragma once
// Where is the letter in the pictured word? Three coloured buttons, in order: the word
// begins with it, has it inside, ends with it. The picture's name is the word.

#include "worksheets/Exercises/QuestionOrder.h"
#include "worksheets/Exercises/WorksheetGame.h"

#include "OzaUtils/Visual/ObjectSequence.h"

#include <string>
#include <string_view>
#include <vector>

class SelectGoodColorGenericGame : public WorksheetGame<int> {
public:
    engine::Ref<OzaUtils::Visual::ObjectSequence> objectToColorizeSequence;
    std::vector<engine::Ref<engine::GameObject>> colorButtons;
    std::string letterToCheck = "a";
    bool randomizeItems = false;

    int currentObjectIndex() const { return _pictures.current(); }
    // 0 when the word begins with the letter, 2 when it (only) ends with it, 1 otherwise.
    static int ExpectedButton(std::string_view word, std::string_view letter);

    void ColorButtonClicked(engine::GameObject& button, OzaUtils::Events::MouseEventType type);

    void Start() override;

    static void describe(engine::TypeInfoBuilder<SelectGoodColorGenericGame>& t) {
        describeCommon(t);
        describeTasks(t);
        t.field("objectToColorizeSequence", &SelectGoodColorGenericGame::objectToColorizeSequence)
            .field("colorButtons", &SelectGoodColorGenericGame::colorButtons)
            .field("letterToCheck", &SelectGoodColorGenericGame::letterToCheck)
            .field("randomizeItems", &SelectGoodColorGenericGame::randomizeItems);
    }

protected:
    void DoAsk() override;
    bool HasMoreQuestions() const override { return _pictures.hasMore(); }
    int TaskIndexFor(const engine::GameObject&) const override { return _pictures.current(); }

private:
    QuestionOrder _pictures;
};
