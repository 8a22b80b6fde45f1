#pragma once
// Text helpers shared across the framework.

#include "OzaUtils/Common/ScreenResolution.h"

#include <string>
#include <string_view>

namespace OzaUtils::Common {

class StringUtils {
public:
    // "1024x768".
    static std::string resolutionToString(ScreenResolution resolution);
    // Exactly one "x" between two integers other than -1; anything else throws
    // std::invalid_argument.
    static ScreenResolution stringToResolution(std::string_view rez);
};

} // namespace OzaUtils::Common
