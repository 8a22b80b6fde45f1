#pragma once
// Derives the chapter-screen element an action belongs to.

#include "OzaUtils/Interface/InterfacePlayList/IElement.h"

#include <memory>

namespace OzaUtils::Interface::InterfacePlayList {

class InterfaceAction;

class IInterfaceActionNameParser {
public:
    virtual ~IInterfaceActionNameParser() = default;
    // Null when the action has no element on the chapter screen.
    virtual std::unique_ptr<IElement> parse(const InterfaceAction& action) const = 0;
};

} // namespace OzaUtils::Interface::InterfacePlayList
