#pragma once
// Find every word of the set that holds the shown syllable. Which words those are is content,
// not spelling: goodItems lists them (the words of the set being played).

#include "worksheets/Exercises/FindTheLetterinWordGenericGame.h"

#include "OzaUtils/Visual/ObjectSequence.h"

#include <algorithm>
#include <vector>

class FindTheSilabeInWordGenericGame : public FindTheLetterinWordGenericGame {
public:
    std::vector<engine::Ref<OzaUtils::Visual::ObjectSequence>> goodItems;

    static void describe(engine::TypeInfoBuilder<FindTheSilabeInWordGenericGame>& t) {
        describeSets(t);
        t.field("goodItems", &FindTheSilabeInWordGenericGame::goodItems);
    }

protected:
    bool IsGoodItem(const FindLetterInWordSet& set, size_t index) const override {
        return index < set.itemSequences.size() &&
               std::find(goodItems.begin(), goodItems.end(), set.itemSequences[index].get()) != goodItems.end();
    }
    int CountGoodBoxes(const FindLetterInWordSet&) const override { return static_cast<int>(goodItems.size()); }
};
