#pragma once
// Find every word of the set that begins with the shown letter. Each right box is a question
// of its own: a wrong click before a right box makes that box's question not good. The
// sparkle and the next set come after the last right box of the set.

#include "worksheets/Exercises/FindLetterInWordSet.h"
#include "worksheets/Exercises/QuestionOrder.h"
#include "worksheets/Exercises/WorksheetGame.h"

#include "engine/core/Event.h"

#include <map>
#include <vector>

class FindTheLetterinWordGenericGame : public WorksheetGame<engine::GameObject*> {
public:
    // Scene objects carrying a FindLetterInWordSet; all but the current one are inactive.
    std::vector<engine::Ref<engine::GameObject>> sets;
    bool randomizeSets = false;

    int currentSetIndex() const { return _sets.current(); }
    FindLetterInWordSet* currentSetScript() const { return _currentSetScript.get(); }
    // Right boxes of the set not found yet.
    int numberOfGoodBoxes() const { return _numberOfGoodBoxes; }

    void BoxClicked(engine::GameObject& box, OzaUtils::Events::MouseEventType type);

    void Start() override;

    static void describe(engine::TypeInfoBuilder<FindTheLetterinWordGenericGame>& t) { describeSets(t); }

protected:
    template <class Derived>
    static void describeSets(engine::TypeInfoBuilder<Derived>& t) {
        describeCommon(t);
        t.field("sets", &FindTheLetterinWordGenericGame::sets)
            .field("randomizeSets", &FindTheLetterinWordGenericGame::randomizeSets);
    }

    void DoAsk() override;
    bool HasMoreQuestions() const override { return _sets.hasMore(); }
    int TaskIndexFor(const engine::GameObject& button) const override;

    // Whether the word of box i of the current set is one to find.
    virtual bool IsGoodItem(const FindLetterInWordSet& set, size_t index) const;
    virtual int CountGoodBoxes(const FindLetterInWordSet& set) const;

private:
    QuestionOrder _sets;
    engine::Ref<FindLetterInWordSet> _currentSetScript;
    int _numberOfGoodBoxes = 0;
    // The box click subscriptions, so that a found box stops answering.
    std::map<const engine::GameObject*, engine::SubscriptionId> _boxSubscriptions;
};
