#pragma once
// The process-wide internet status.

#include <string_view>

namespace OzaUtils::Data::Connectivity {

enum class ConnectivityStatus { NOT_CHECKED = 0, CHECKING = 1, CONNECTED = 2, NOT_CONNECTED = 3 };

std::string_view toString(ConnectivityStatus status);

} // namespace OzaUtils::Data::Connectivity
