#pragma once
// Which of two pictures fits the word? Each set is one question; a box is right when its
// picture's name equals the name of the set's text.

#include "worksheets/Exercises/CheckGoodBetweenTwoSet.h"
#include "worksheets/Exercises/QuestionOrder.h"
#include "worksheets/Exercises/WorksheetGame.h"

#include <vector>

class CheckGoodBetweenTwoGenericGame : public WorksheetGame<engine::GameObject*> {
public:
    std::vector<engine::Ref<CheckGoodBetweenTwoSet>> sets;
    bool randomizeSets = false;

    int currentSetIndex() const { return _sets.current(); }
    CheckGoodBetweenTwoSet* currentSetScript() const { return _currentSetScript.get(); }

    void BoxClicked(engine::GameObject& box, OzaUtils::Events::MouseEventType type);

    void Start() override;

    static void describe(engine::TypeInfoBuilder<CheckGoodBetweenTwoGenericGame>& t) {
        describeCommon(t);
        t.field("sets", &CheckGoodBetweenTwoGenericGame::sets)
            .field("randomizeSets", &CheckGoodBetweenTwoGenericGame::randomizeSets);
    }

protected:
    void DoAsk() override;
    bool HasMoreQuestions() const override { return _sets.hasMore(); }
    int TaskIndexFor(const engine::GameObject&) const override { return -1; }

private:
    QuestionOrder _sets;
    engine::Ref<CheckGoodBetweenTwoSet> _currentSetScript;
};
