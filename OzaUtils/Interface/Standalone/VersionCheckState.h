#pragma once
// Outcome of the check for a newer version of the product.

#include <string_view>

namespace OzaUtils::Interface::Standalone {

enum class VersionCheckState { NOT_CHECKED = 0, CHECKING = 1, ERROR = 2, OK = 3, NEWER_ON_SERVER = 4 };

} // namespace OzaUtils::Interface::Standalone
