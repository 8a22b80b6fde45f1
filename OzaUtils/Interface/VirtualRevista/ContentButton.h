#pragma once
// One entry of the magazine's table of contents: the page it opens.

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace OzaUtils::Interface::VirtualRevista {

class ContentButton : public engine::Component {
public:
    int chapterPageIndex = 0;

    // Whether its canvas button can be pressed.
    void SetInteractive(bool interactive);

    static void describe(engine::TypeInfoBuilder<ContentButton>& t) {
        t.field("chapterPageIndex", &ContentButton::chapterPageIndex);
    }
};

} // namespace OzaUtils::Interface::VirtualRevista
