#pragma once
// Pick the picture that fits the sentence: each question (a child of itemSequence) tells with
// its WordsOrder which picture every slot shows; the right one's name contains "corect".

#include "worksheets/Exercises/QuestionOrder.h"
#include "worksheets/Exercises/WorksheetGame.h"

#include "OzaUtils/Visual/ObjectSequence.h"

#include <vector>

class ChooseBetweenThree : public WorksheetGame<OzaUtils::Visual::ObjectSequence*> {
public:
    engine::Ref<OzaUtils::Visual::ObjectSequence> itemSequence;
    std::vector<engine::Ref<OzaUtils::Visual::ObjectSequence>> images;
    bool randomizeItems = false;

    int currentSentenceIndex() const { return _sentences.current(); }
    // -1 when no shown picture is the right one.
    int goodImageIndex() const { return _goodImageIndex; }

    void ImageClicked(OzaUtils::Visual::ObjectSequence& image, OzaUtils::Events::MouseEventType type);

    void Start() override;

    static void describe(engine::TypeInfoBuilder<ChooseBetweenThree>& t) {
        describeCommon(t);
        t.field("itemSequence", &ChooseBetweenThree::itemSequence)
            .field("images", &ChooseBetweenThree::images)
            .field("randomizeItems", &ChooseBetweenThree::randomizeItems);
    }

protected:
    void DoAsk() override;
    bool HasMoreQuestions() const override { return _sentences.hasMore(); }
    int TaskIndexFor(const engine::GameObject&) const override { return -1; }

private:
    QuestionOrder _sentences;
    int _goodImageIndex = -1;
};
