#pragma once
// How many screen pixels one reference pixel of a canvas is. With ScaleWithScreenSize the
// canvas is designed at a reference resolution (1920x1080 by default) and scaled to the screen,
// matching its width (match 0), its height (match 1) or a blend of both in between.

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize

    // Screen pixels per reference pixel for a canvas area of that size; never below 0.01.
    float scaleFor(Vec2 screenSize) const;

    static void describe(TypeInfoBuilder<CanvasScaler>& t) {
        t.field("scaleMode", &CanvasScaler::scaleMode)
            .field("referenceResolution", &CanvasScaler::referenceResolution)
            .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
            .field("scaleFactor", &CanvasScaler::scaleFactor);
    }
};

} // namespace engine
