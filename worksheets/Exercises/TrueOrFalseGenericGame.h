/*
 * Declares an exercise that keeps only the question order as its own state. Buttons and letters
 * are paired by index, and two further sequences display the outcome. The base class drives it
 * through DoAsk and HasMoreQuestions once each sparkle is over.
 */
#pragma once
// A yes-or-no question per item: button i belongs to letter i, and is right when that letter
// names the item (both lower-cased). The result is shown in the main letter and button.

#include "worksheets/Exercises/QuestionOrder.h"
#include "worksheets/Exercises/WorksheetGame.h"

#include "OzaUtils/Visual/ObjectSequence.h"

#include <vector>

class TrueOrFalseGenericGame : public WorksheetGame<OzaUtils::Visual::ObjectSequence*> {
public:
    engine::Ref<OzaUtils::Visual::ObjectSequence> itemSequence;
    std::vector<engine::Ref<OzaUtils::Visual::ObjectSequence>> buttonSequences;
    // Entry i is the letter for buttonSequences[i]; a button past the end of this list can never
    // be right.
    std::vector<engine::Ref<OzaUtils::Visual::ObjectSequence>> letterSequences;
    // Inactive while a question is open, active once it is answered rightly.
    engine::Ref<OzaUtils::Visual::ObjectSequence> mainLetterSequence;
    // Needs three children: 0 while asking, 1 after a right answer on "a", 2 after one on another
    // item.
    engine::Ref<OzaUtils::Visual::ObjectSequence> mainButtonSequence;
    bool randomizeItems = false;

    // -1 until the first question is asked.
    int currentItemIndex() const { return _items.current(); }

    void ButtonClicked(OzaUtils::Visual::ObjectSequence& button, OzaUtils::Events::MouseEventType type);

    void Start() override;

    static void describe(engine::TypeInfoBuilder<TrueOrFalseGenericGame>& t) {
        describeCommon(t);
        t.field("itemSequence", &TrueOrFalseGenericGame::itemSequence)
            .field("buttonSequences", &TrueOrFalseGenericGame::buttonSequences)
            .field("letterSequences", &TrueOrFalseGenericGame::letterSequences)
            .field("mainLetterSequence", &TrueOrFalseGenericGame::mainLetterSequence)
            .field("mainButtonSequence", &TrueOrFalseGenericGame::mainButtonSequence)
            .field("randomizeItems", &TrueOrFalseGenericGame::randomizeItems);
    }

protected:
    void DoAsk() override;
    bool HasMoreQuestions() const override { return _items.hasMore(); }
    // No spoken tasks here: -1 makes DoRelisten return without playing.
    int TaskIndexFor(const engine::GameObject&) const override { return -1; }

private:
    QuestionOrder _items;
};
