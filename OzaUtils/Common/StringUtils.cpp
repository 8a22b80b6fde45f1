#include "OzaUtils/Common/StringUtils.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace OzaUtils::Common {
namespace {

bool readInt(std::string_view text, int& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

} // namespace

std::string StringUtils::resolutionToString(ScreenResolution resolution) {
    return std::to_string(resolution.width) + "x" + std::to_string(resolution.height);
}

ScreenResolution StringUtils::stringToResolution(std::string_view rez) {
    ScreenResolution resolution;
    const auto x = rez.find('x');
    if (std::count(rez.begin(), rez.end(), 'x') != 1 || !readInt(rez.substr(0, x), resolution.width) ||
        !readInt(rez.substr(x + 1), resolution.height) || resolution.width == -1 || resolution.height == -1)
        throw std::invalid_argument("Input string was in wrong format, accaptable format is for ex. 1024x768");
    return resolution;
}

} // namespace OzaUtils::Common
