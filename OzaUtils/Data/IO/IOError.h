#pragma once
// A file operation that could not do its work, raised to callers that must decide what to
// do without the file (the temporary-file operations of IOUtility).

#include <stdexcept>
#include <string>

namespace OzaUtils::Data::IO {

class IOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace OzaUtils::Data::IO
