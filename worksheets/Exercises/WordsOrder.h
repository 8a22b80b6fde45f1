#pragma once
// On each question of a pick-the-picture exercise: for each picture slot, the child index
// that slot shows in this question.

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

#include <vector>

class WordsOrder : public engine::Component {
public:
    std::vector<int> wordOrdes;

    static void describe(engine::TypeInfoBuilder<WordsOrder>& t) { t.field("wordOrdes", &WordsOrder::wordOrdes); }
};
