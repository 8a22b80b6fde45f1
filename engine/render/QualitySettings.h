#pragma once
// Graphics quality levels, by index and name: "Low" draws pictures with nearest-pixel
// filtering and no vertical sync, "Medium" filters smoothly, "High" also waits for the
// display's vertical sync (windows only).

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int level();
    static const std::string& levelName();
    // Out-of-range levels are clamped; applied to the current render system at once.
    static void setLevel(int level);

    static bool linearFiltering();
    static bool vsync();
};

} // namespace engine
