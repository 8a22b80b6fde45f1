/*
 * Turns each entry into one line of the platform log. The public overloads only pick a level and
 * pass write() a context pointer, null when there is none; write() adds the tags and the object
 * name. The capture guard is up during the engine call because OZALogger observes that log and
 * would otherwise dispatch the line again.
 */
#include "OzaUtils/Common/Logging/DefaultLogger.h"

#include "OzaUtils/Common/Logging/CaptureGuard.h"

namespace OzaUtils::Common::Logging {

void DefaultLogger::LogError(const Tags& tags, std::string_view message) {
    write(engine::LogLevel::Error, tags, message, nullptr);
}
void DefaultLogger::LogError(const Tags& tags, std::string_view message, const LogContext& context) {
    write(engine::LogLevel::Error, tags, message, &context);
}
// Exceptions go out at Error level, flattened to type name and message.
void DefaultLogger::LogException(const Tags& tags, const std::exception& exception) {
    write(engine::LogLevel::Error, tags, DescribeException(exception), nullptr);
}
void DefaultLogger::LogException(const Tags& tags, const std::exception& exception, const LogContext& context) {
    write(engine::LogLevel::Error, tags, DescribeException(exception), &context);
}
void DefaultLogger::LogWarning(const Tags& tags, std::string_view message) {
    write(engine::LogLevel::Warning, tags, message, nullptr);
}
void DefaultLogger::LogWarning(const Tags& tags, std::string_view message, const LogContext& context) {
    write(engine::LogLevel::Warning, tags, message, &context);
}
void DefaultLogger::Log(const Tags& tags, std::string_view message) {
    write(engine::LogLevel::Info, tags, message, nullptr);
}
void DefaultLogger::Log(const Tags& tags, std::string_view message, const LogContext& context) {
    write(engine::LogLevel::Info, tags, message, &context);
}

bool DefaultLogger::CanHandle(const Tags&, bool isCapture) const { return !isCapture; }

void DefaultLogger::write(engine::LogLevel level, const Tags& tags, std::string_view message,
                          const LogContext* context) {
    std::string line = WriteTag(tags, message);
    // Tag UI, message "Missing sprite" and object Button give "[UI] Missing sprite (Button)".
    if (context) line += " (" + context->objectName() + ")";
    CaptureGuard::Scope guard;
    engine::Log::write(level, line);
}

} // namespace OzaUtils::Common::Logging
