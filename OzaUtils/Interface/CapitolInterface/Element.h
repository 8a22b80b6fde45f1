#pragma once
// A clickable element of the chapter screen: a lesson or a game, with its number among the
// elements of its kind. It is matched with the chapter's actions by kind and number.

#include "OzaUtils/Interface/InterfacePlayList/IElement.h"

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace OzaUtils::Interface::CapitolInterface {

class Element : public engine::Component, public InterfacePlayList::IElement {
public:
    InterfacePlayList::CapElementType type = InterfacePlayList::CapElementType::LESSON;
    int ElementID = 0;

    InterfacePlayList::CapElementType getElementType() const override { return type; }
    int getElementID() const override { return ElementID; }
    bool isSameElementMetadata(const InterfacePlayList::IElement* b) const override {
        return InterfacePlayList::sameElementMetadata(*this, b);
    }

    static void describe(engine::TypeInfoBuilder<Element>& t) {
        t.field("type", &Element::type).field("ElementID", &Element::ElementID);
    }
};

} // namespace OzaUtils::Interface::CapitolInterface
