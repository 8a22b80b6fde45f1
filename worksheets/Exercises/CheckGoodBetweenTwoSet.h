#pragma once
// One question of the pick-one-of-two exercise: the word or sentence and the candidate
// pictures with their boxes.

#include "OzaUtils/Visual/ObjectSequence.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"

#include <vector>

class CheckGoodBetweenTwoSet : public engine::Component {
public:
    // Its shown child's name is the key.
    engine::Ref<OzaUtils::Visual::ObjectSequence> text;
    // Picture i belongs to box i.
    std::vector<engine::Ref<OzaUtils::Visual::ObjectSequence>> items;
    // Each box's first child is its chosen-mark.
    std::vector<engine::Ref<engine::GameObject>> boxes;

    static void describe(engine::TypeInfoBuilder<CheckGoodBetweenTwoSet>& t) {
        t.field("text", &CheckGoodBetweenTwoSet::text)
            .field("items", &CheckGoodBetweenTwoSet::items)
            .field("boxes", &CheckGoodBetweenTwoSet::boxes);
    }
};
