#pragma once
// Click how many syllables a pictured word has: button i stands for i + 1 syllables, and
// each picture carries its count in a NumberOfSilabes component.

#include "worksheets/Exercises/QuestionOrder.h"
#include "worksheets/Exercises/WorksheetGame.h"

#include "OzaUtils/Visual/ObjectSequence.h"

#include <vector>

class CountSilabesGenericGame : public WorksheetGame<int> {
public:
    engine::Ref<OzaUtils::Visual::ObjectSequence> silabeObjectSequence;
    // Each button's second child is shown once it was the right answer.
    std::vector<engine::Ref<engine::GameObject>> numberButtons;
    bool randomizeSilabeObject = false;

    int currentObjectIndex() const { return _pictures.current(); }

    void NumberButtonClicked(engine::GameObject& button, OzaUtils::Events::MouseEventType type);

    void Start() override;

    static void describe(engine::TypeInfoBuilder<CountSilabesGenericGame>& t) {
        describeCommon(t);
        describeTasks(t);
        t.field("silabeObjectSequence", &CountSilabesGenericGame::silabeObjectSequence)
            .field("numberButtons", &CountSilabesGenericGame::numberButtons)
            .field("randomizeSilabeObject", &CountSilabesGenericGame::randomizeSilabeObject);
    }

protected:
    void DoAsk() override;
    bool HasMoreQuestions() const override { return _pictures.hasMore(); }
    int TaskIndexFor(const engine::GameObject&) const override { return _pictures.current(); }

private:
    QuestionOrder _pictures;
};
