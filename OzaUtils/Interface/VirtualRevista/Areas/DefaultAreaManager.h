#pragma once
// The framework's area manager: reads "{JsonPath}/Page{n}" (n rounded down to even, one file
// per spread) and makes a ClickablePageArea named "ClickableArea_" + metadata for each area.

#include "OzaUtils/Interface/VirtualRevista/Areas/GenericAreaManager.h"
#include "OzaUtils/Interface/VirtualRevista/Areas/VirtualRevistAreas.h"

#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"

#include <string>
#include <vector>

namespace OzaUtils::Interface::VirtualRevista::Areas {

class DefaultAreaManager : public GenericAreaManager<VirtualRevistAreas, VirtualRevistArea> {
public:
    std::string JsonPath;

    // Clears the current areas first; creates none (pass the result to CreatePageAreas).
    std::optional<VirtualRevistAreas> LoadPageMetadata(int pageNumber) override;
    void Clear() override;
    std::vector<ClickablePageArea*> CreatePageAreas(const VirtualRevistAreas& areaCollection) override;
    ClickablePageArea* CreatePageArea(const VirtualRevistArea& area) override;

    // The areas it made that still exist.
    std::vector<ClickablePageArea*> PageAreas() const;

    static void describe(engine::TypeInfoBuilder<DefaultAreaManager>& t) {
        t.field("JsonPath", &DefaultAreaManager::JsonPath);
    }

private:
    std::vector<engine::Ref<ClickablePageArea>> _pageAreas;
};

} // namespace OzaUtils::Interface::VirtualRevista::Areas
