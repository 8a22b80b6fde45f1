#pragma once
// Sizes its rect to the preferred size of what it holds (a layout group's children, a text),
// about its pivot: scroll view contents that grow with their list.

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    static void describe(TypeInfoBuilder<ContentSizeFitter>& t) {
        t.field("horizontalFit", &ContentSizeFitter::horizontalFit).field("verticalFit", &ContentSizeFitter::verticalFit);
    }
};

} // namespace engine
