#pragma once
// The video back end on Windows, stored in the settings by name.

#include <optional>
#include <string_view>

namespace OzaUtils::Interface::Video {

enum class WindowsVideoAPI { FORCE_DIRECTSHOW_NO_HW = 0, FORCE_DIRECTSHOW_HW = 1, FORCE_MF_NO_HW = 2, FORCE_MF_HW = 3 };

std::string_view toString(WindowsVideoAPI api);
// A value's name, or its number as decimal text; nothing for anything else.
std::optional<WindowsVideoAPI> parseWindowsVideoAPI(std::string_view text);

} // namespace OzaUtils::Interface::Video
