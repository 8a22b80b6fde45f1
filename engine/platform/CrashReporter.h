#pragma once
// Local stand-in for the platform's crash reporter. There is no crash-reporting service on
// desktop; the user metadata a report would carry is kept here and written to the log, so
// it is found next to the lines that led to a crash. Thread-safe.

#include <map>
#include <optional>
#include <string>

namespace engine {

class CrashReporter {
public:
    // Sets (or replaces) one entry and logs it.
    static void setUserMetadata(const std::string& key, const std::string& value);
    static std::optional<std::string> userMetadata(const std::string& key);
    static std::map<std::string, std::string> allUserMetadata();
};

} // namespace engine
