#pragma once
// Click the letter a pictured word begins with. Each child of itemSequence is a question and
// its name is the answer key; a letter is right when the name of its shown child equals it.

#include "worksheets/Exercises/QuestionOrder.h"
#include "worksheets/Exercises/WorksheetGame.h"

#include "OzaUtils/Visual/ObjectSequence.h"

#include <vector>

class FirstLetterGenericGame : public WorksheetGame<OzaUtils::Visual::ObjectSequence*> {
public:
    engine::Ref<OzaUtils::Visual::ObjectSequence> itemSequence;
    std::vector<engine::Ref<OzaUtils::Visual::ObjectSequence>> letters;
    // Same order as letters: the highlight over a letter once it was the right answer.
    std::vector<engine::Ref<engine::GameObject>> coloredLetters;
    bool randomizeItems = false;

    int currentItemIndex() const { return _items.current(); }

    void LetterClicked(OzaUtils::Visual::ObjectSequence& letter, OzaUtils::Events::MouseEventType type);

    void Start() override;

    static void describe(engine::TypeInfoBuilder<FirstLetterGenericGame>& t) {
        describeCommon(t);
        describeTasks(t);
        t.field("itemSequence", &FirstLetterGenericGame::itemSequence)
            .field("letters", &FirstLetterGenericGame::letters)
            .field("coloredLetters", &FirstLetterGenericGame::coloredLetters)
            .field("randomizeItems", &FirstLetterGenericGame::randomizeItems);
    }

protected:
    void DoAsk() override;
    bool HasMoreQuestions() const override { return _items.hasMore(); }
    int TaskIndexFor(const engine::GameObject&) const override { return _items.current(); }

private:
    QuestionOrder _items;
};
