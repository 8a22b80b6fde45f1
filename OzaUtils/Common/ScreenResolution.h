#pragma once
// A screen resolution in pixels.

namespace OzaUtils::Common {

struct ScreenResolution {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenResolution&, const ScreenResolution&) = default;
};

} // namespace OzaUtils::Common
