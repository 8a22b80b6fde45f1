/*
 * Lets a back end implement only the calls without a context, and builds the tag prefix and the
 * exception text that turn an entry into a line.
 */
#include "OzaUtils/Common/Logging/AbstractLogger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace OzaUtils::Common::Logging {

// Back ends that do not show the context leave it out.
void AbstractLogger::LogError(const Tags& tags, std::string_view message, const LogContext&) {
    LogError(tags, message);
}
void AbstractLogger::LogException(const Tags& tags, const std::exception& exception, const LogContext&) {
    LogException(tags, exception);
}
void AbstractLogger::LogWarning(const Tags& tags, std::string_view message, const LogContext&) {
    LogWarning(tags, message);
}
void AbstractLogger::Log(const Tags& tags, std::string_view message, const LogContext&) { Log(tags, message); }

std::string AbstractLogger::WriteTag(const Tags& tags, std::string_view message) const {
    if (tags.empty()) return std::string(message);
    std::string text;
    for (const std::string& tag : tags) text += "[" + tag + "]";
    text += " ";
    text += message;
    return text;
}

std::string DescribeException(const std::exception& exception) {
    // typeid on a reference to a polymorphic type yields the dynamic type, so a std::runtime_error
    // passed as std::exception is still named as itself.
    const char* mangled = typeid(exception).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the deleter must be std::free; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string text = status == 0 && demangled ? demangled.get() : mangled;
    return text + ": " + exception.what();
}

} // namespace OzaUtils::Common::Logging
