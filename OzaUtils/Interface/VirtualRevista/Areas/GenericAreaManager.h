#pragma once
// Reads the areas of a page and makes one clickable area per entry.

#include "OzaUtils/Interface/VirtualRevista/Areas/ClickablePageArea.h"

#include "engine/core/Component.h"

#include <optional>
#include <vector>

namespace OzaUtils::Interface::VirtualRevista::Areas {

template <class CollectionType, class AreaType>
class GenericAreaManager : public engine::Component {
public:
    // None when the page has no readable area file.
    virtual std::optional<CollectionType> LoadPageMetadata(int pageNumber) = 0;
    virtual void Clear() = 0;
    virtual std::vector<ClickablePageArea*> CreatePageAreas(const CollectionType& areaCollection) = 0;
    virtual ClickablePageArea* CreatePageArea(const AreaType& area) = 0;
};

} // namespace OzaUtils::Interface::VirtualRevista::Areas
