#pragma once
// An element described only by its kind and number: what a chapter action stands for.

#include "OzaUtils/Interface/InterfacePlayList/IElement.h"

namespace OzaUtils::Interface::InterfacePlayList {

class VirtualElement : public IElement {
public:
    VirtualElement(CapElementType elementType, int id) : type(elementType), ID(id) {}

    CapElementType getElementType() const override { return type; }
    int getElementID() const override { return ID; }
    bool isSameElementMetadata(const IElement* b) const override {
        return sameElementMetadata(*this, b);
    }

    CapElementType type;
    int ID;
};

} // namespace OzaUtils::Interface::InterfacePlayList
