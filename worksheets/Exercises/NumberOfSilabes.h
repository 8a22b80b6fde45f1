#pragma once
// The syllable count of a pictured word, on each picture of a syllable-count exercise.

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

class NumberOfSilabes : public engine::Component {
public:
    int numberOfSilabes = 1;

    static void describe(engine::TypeInfoBuilder<NumberOfSilabes>& t) {
        t.field("numberOfSilabes", &NumberOfSilabes::numberOfSilabes);
    }
};
