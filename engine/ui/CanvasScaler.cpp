#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scaleFor(Vec2 screenSize) const {
    float scale = scaleFactor;
    if (scaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0 &&
        screenSize.x > 0 && screenSize.y > 0) {
        // A blend in log space, so that matching half-way treats growing and shrinking alike.
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        const float logWidth = std::log2(screenSize.x / referenceResolution.x);
        const float logHeight = std::log2(screenSize.y / referenceResolution.y);
        scale = std::exp2(logWidth * (1 - match) + logHeight * match);
    }
    return std::max(scale, 0.01f);
}

} // namespace engine
