#pragma once
// The call stack of the code that logged, one "at <function>" frame per line, without
// the logger's own frames.

#include <string>

namespace OzaUtils::Common::Logging::File {

std::string CurrentCallStack();

} // namespace OzaUtils::Common::Logging::File
