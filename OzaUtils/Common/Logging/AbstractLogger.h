#pragma once
// A logger back end. OZALogger hands an entry to every registered back end whose
// CanHandle accepts the entry's tags.

#include "OzaUtils/Common/Logging/LogContext.h"
#include "OzaUtils/Common/Logging/Tags.h"

#include <exception>
#include <string>
#include <string_view>

namespace OzaUtils::Common::Logging {

class AbstractLogger {
public:
    virtual ~AbstractLogger() = default;

    virtual void LogError(const Tags& tags, std::string_view message) = 0;
    virtual void LogError(const Tags& tags, std::string_view message, const LogContext& context);
    virtual void LogException(const Tags& tags, const std::exception& exception) = 0;
    virtual void LogException(const Tags& tags, const std::exception& exception, const LogContext& context);
    virtual void LogWarning(const Tags& tags, std::string_view message) = 0;
    virtual void LogWarning(const Tags& tags, std::string_view message, const LogContext& context);
    virtual void Log(const Tags& tags, std::string_view message) = 0;
    virtual void Log(const Tags& tags, std::string_view message, const LogContext& context);
    virtual bool CanHandle(const Tags& tags, bool isCapture) const = 0;
    // "[A][B] message", or the bare message without tags.
    virtual std::string WriteTag(const Tags& tags, std::string_view message) const;
    virtual void Dispose() {}
};

// The exception's type name and its message, e.g. "std::runtime_error: disk full".
std::string DescribeException(const std::exception& exception);

} // namespace OzaUtils::Common::Logging
