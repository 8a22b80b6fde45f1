/*
 * Maps the values to names and back through one table indexed by the enum's number, so the table
 * must keep the enum's order and length.
 */
#include "OzaUtils/Interface/Video/WindowsVideoAPI.h"

#include <charconv>

namespace OzaUtils::Interface::Video {
namespace {
constexpr std::string_view NAMES[] = {"FORCE_DIRECTSHOW_NO_HW", "FORCE_DIRECTSHOW_HW", "FORCE_MF_NO_HW",
                                      "FORCE_MF_HW"};
}

std::string_view toString(WindowsVideoAPI api) {
    const auto index = static_cast<std::size_t>(api);
    // A number outside the table gives empty text.
    return index < std::size(NAMES) ? NAMES[index] : std::string_view();
}

std::optional<WindowsVideoAPI> parseWindowsVideoAPI(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    for (std::size_t i = 0; i < std::size(NAMES); ++i)
        if (text == NAMES[i]) return static_cast<WindowsVideoAPI>(i);
    int number = -1;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed: "2" gives FORCE_MF_NO_HW, while "2x" and "4" give nothing.
    if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() && number >= 0 &&
        number < static_cast<int>(std::size(NAMES)))
        return static_cast<WindowsVideoAPI>(number);
    return std::nullopt;
}

} // namespace OzaUtils::Interface::Video
