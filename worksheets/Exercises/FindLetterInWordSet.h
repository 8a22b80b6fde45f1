#pragma once
// One question set of the find-in-the-word exercises: the letter (or syllable) to look for,
// the words with their boxes and the buttons that replay the tasks.

#include "OzaUtils/Visual/ObjectSequence.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"

#include <memory>
#include <vector>

class FindLetterInWordSet : public engine::Component {
public:
    // One per relisten button, same order.
    std::vector<std::shared_ptr<engine::AudioClip>> requirementClips;
    // Its shown child's name is what the child looks for.
    engine::Ref<OzaUtils::Visual::ObjectSequence> letterSequence;
    // Word i belongs to box i.
    std::vector<engine::Ref<OzaUtils::Visual::ObjectSequence>> itemSequences;
    // Each box's first child is its found-mark, inactive at start.
    std::vector<engine::Ref<engine::GameObject>> boxes;
    std::vector<engine::Ref<engine::GameObject>> reListenButtons;

    static void describe(engine::TypeInfoBuilder<FindLetterInWordSet>& t) {
        t.field("requirementClips", &FindLetterInWordSet::requirementClips)
            .field("letterSequence", &FindLetterInWordSet::letterSequence)
            .field("itemSequences", &FindLetterInWordSet::itemSequences)
            .field("boxes", &FindLetterInWordSet::boxes)
            .field("reListenButtons", &FindLetterInWordSet::reListenButtons);
    }
};
