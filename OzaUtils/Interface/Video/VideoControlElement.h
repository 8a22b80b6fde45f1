#pragma once
// A video control that slides between a shown and a hidden place at one constant speed:
// a canvas element by its anchored position (x, y), any other object by its world position.

#include "OzaUtils/Visual/TimeCalculator.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeInfo.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace OzaUtils::Interface::Video {

class VideoControlElement : public engine::Component {
public:
    engine::Vec3 visiblePosition;
    engine::Vec3 hiddenPosition;
    bool showing = true;
    engine::Tween moveTween;
    std::optional<Visual::TimeCalculator> tCalc;

    // `speed`: seconds for the whole way between the two places.
    void Show(float speed);
    void Hide(float speed);
    void SetPosition(float speed, engine::Vec3 position);
    void killCurrent(bool complete);

    void OnDestroy() override { killCurrent(false); }

    static void describe(engine::TypeInfoBuilder<VideoControlElement>& t) {
        t.field("visiblePosition", &VideoControlElement::visiblePosition)
            .field("hiddenPosition", &VideoControlElement::hiddenPosition);
    }

private:
    engine::Vec3 currentPosition() const;
};

} // namespace OzaUtils::Interface::Video
