#pragma once
// The areas of one page, as an area manager reads them.

#include <vector>

namespace OzaUtils::Interface::VirtualRevista::Areas {

template <class AreaType>
class IMetadataCollection {
public:
    virtual ~IMetadataCollection() = default;
    virtual const std::vector<AreaType>& Areas() const = 0;
};

} // namespace OzaUtils::Interface::VirtualRevista::Areas
