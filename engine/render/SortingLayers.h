#pragma once
// The sorting layers the content declares, bottom first ("Default" is always one of them).
// Renderers name their layer; drawing follows the layer's place in this list.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // "Default" is added at the bottom when the list lacks it; duplicates are dropped.
    static void set(std::vector<std::string> names);
    static const std::vector<std::string>& names();
    // The layer's place in the list; an unknown name is drawn as "Default", with one warning per name.
    static int indexOf(std::string_view name);
    // Changes whenever the list is set, so renderers can keep the index they looked up.
    static int generation();
};

} // namespace engine
