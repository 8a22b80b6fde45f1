/*
 * Runs the pick-a-picture loop. Start wires the image clicks once and asks the first question;
 * DoAsk lays out the pictures and stores the right slot in _goodImageIndex, which ImageClicked
 * then compares with the clicked slot. A right click closes input until the base class calls DoAsk
 * again.
 */
#include "worksheets/Exercises/ChooseBetweenThree.h"

#include "worksheets/Exercises/IndexOf.h"
#include "worksheets/Exercises/ShownName.h"
#include "worksheets/Exercises/WordsOrder.h"

#include "OzaUtils/Common/StringUtils.h"
#include "OzaUtils/Events/SequenceMouseEvent.h"

using OzaUtils::Events::MouseEventType;
using OzaUtils::Visual::ObjectSequence;

void ChooseBetweenThree::Start() {
    StartSounds(false);
    _sentences.start(static_cast<int>(itemSequence->childCount()), randomizeItems, true);
    for (auto& image : images)
        if (image) Listen<OzaUtils::Events::SequenceMouseEvent>(image->gameObject(), &ChooseBetweenThree::ImageClicked);
    DoAsk();
}

void ChooseBetweenThree::DoAsk() {
    RegisterQuestion();
    itemSequence->setCurrentChildIndex(_sentences.next());
    const engine::GameObject* sentence = itemSequence->CurrentChild();
    const auto* order = sentence ? sentence->getComponent<WordsOrder>() : nullptr;
    _goodImageIndex = -1;
    for (size_t i = 0; i < images.size(); ++i) {
        // Slots past the end of wordOrdes keep their picture: with three images and {2, 0}, slot 0
        // shows child 2, slot 1 child 0, slot 2 is unchanged.
        if (order && i < order->wordOrdes.size()) images[i]->setCurrentChildIndex(order->wordOrdes[i]);
        // Read after the slot has switched, so the name is the new picture's; the first match
        // wins.
        if (_goodImageIndex < 0 &&
            OzaUtils::Common::StringUtils::ToLower(ShownName(*images[i])).find("corect") != std::string::npos)
            _goodImageIndex = static_cast<int>(i);
    }
    SilenceSounds();
    canClick = true;
}

void ChooseBetweenThree::ImageClicked(ObjectSequence& image, MouseEventType type) {
    if (!IsClick(type) || !canClick) return;
    // The test for -1 matters because IndexOf also gives -1 for an unlisted image, and the two
    // would compare equal.
    if (_goodImageIndex < 0 || IndexOf(images, &image) != _goodImageIndex) {
        BadAnswer(&image);
        return;
    }
    canClick = false;
    GoodAnswer(&image);
    SpawnGoodFX(image.transform().position());
}
