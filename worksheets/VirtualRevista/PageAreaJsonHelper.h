#pragma once
// A magazine page-area file: {"areaDefinitions": [{"area": {"x", "y", "width", "height"},
// "type": 0|1, "side": 0|1, "leftImage": "...", "rightImage": "..."}]}. Member names are exact,
// enumerations integers, unknown members are ignored; the order gives each area its number.

#include "worksheets/VirtualRevista/PageAreaDefinition.h"

#include <optional>
#include <string>
#include <vector>

struct PageAreaJsonHelper {
    std::vector<PageAreaDefinition> areaDefinitions;

    // None when the text is not such a file; error names the member at fault.
    static std::optional<PageAreaJsonHelper> Parse(const std::string& json, std::string& error);
};
