#pragma once
// The scene object an entry refers to, named so that the platform log can show it.

#include <string>

namespace OzaUtils::Common::Logging {

class LogContext {
public:
    explicit LogContext(std::string objectName) : _objectName(std::move(objectName)) {}
    const std::string& objectName() const { return _objectName; }

private:
    std::string _objectName;
};

} // namespace OzaUtils::Common::Logging
