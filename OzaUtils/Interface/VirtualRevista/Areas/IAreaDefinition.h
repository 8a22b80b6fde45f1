#pragma once
// What an area manager needs of one area: its rectangle.

#include "OzaUtils/Interface/VirtualRevista/Areas/AreaRect.h"

namespace OzaUtils::Interface::VirtualRevista::Areas {

class IAreaDefinition {
public:
    virtual ~IAreaDefinition() = default;
    virtual const AreaRect& Rect() const = 0;
};

} // namespace OzaUtils::Interface::VirtualRevista::Areas
