#pragma once
// An element of the chapter screen, as the chapter's actions see it: a kind and a number.

namespace OzaUtils::Interface::InterfacePlayList {

enum class CapElementType { LESSON = 0, GAME = 1 };

class IElement {
public:
    virtual ~IElement() = default;
    virtual CapElementType getElementType() const = 0;
    virtual int getElementID() const = 0;
    virtual bool isSameElementMetadata(const IElement* b) const = 0;
};

// Same kind and number; false for null.
inline bool sameElementMetadata(const IElement& a, const IElement* b) {
    return b && b->getElementID() == a.getElementID() && b->getElementType() == a.getElementType();
}

} // namespace OzaUtils::Interface::InterfacePlayList
