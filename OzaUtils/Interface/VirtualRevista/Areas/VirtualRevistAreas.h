#pragma once
// The areas of one page of the framework's area files ("{folder}/Page{n}"):
//   {"Areas": [{"Rect": {"x": 1, "y": -2, "width": 2, "height": 1, "position": {"x": 0, "y": 0, "z": 0}},
//               "Metadata": "5_2"}]}
// Member names match without regard to letter case.

#include "OzaUtils/Interface/VirtualRevista/Areas/IMetadataCollection.h"
#include "OzaUtils/Interface/VirtualRevista/Areas/VirtualRevistArea.h"

#include <optional>
#include <string>
#include <vector>

namespace OzaUtils::Interface::VirtualRevista::Areas {

class VirtualRevistAreas : public IMetadataCollection<VirtualRevistArea> {
public:
    explicit VirtualRevistAreas(std::vector<VirtualRevistArea> areas) : _areas(std::move(areas)) {}

    const std::vector<VirtualRevistArea>& Areas() const override { return _areas; }

    // None when the text is not such a document; error describes the fault.
    static std::optional<VirtualRevistAreas> Parse(const std::string& json, std::string& error);

private:
    std::vector<VirtualRevistArea> _areas;
};

} // namespace OzaUtils::Interface::VirtualRevista::Areas
