/*
 * Stores key/value text in one process-wide map behind a mutex; readers get copies, so later
 * changes do not affect what they hold.
 */
#include "engine/platform/CrashReporter.h"

#include "engine/core/Log.h"

#include <mutex>

namespace engine {
namespace {

struct Metadata {
    std::mutex mutex;
    std::map<std::string, std::string> entries;
};

Metadata& metadata() {
    static Metadata m;
    return m;
}

} // namespace

void CrashReporter::setUserMetadata(const std::string& key, const std::string& value) {
    {
        auto& m = metadata();
        std::lock_guard lock(m.mutex);
        m.entries[key] = value;
    }
    // Logged after the inner block has released the lock, so writing the log does not hold up
    // other callers.
    Log::info("CrashReporter: user metadata " + key + " = " + value);
}

std::optional<std::string> CrashReporter::userMetadata(const std::string& key) {
    auto& m = metadata();
    std::lock_guard lock(m.mutex);
    auto found = m.entries.find(key);
    if (found == m.entries.end()) return std::nullopt;
    return found->second;
}

std::map<std::string, std::string> CrashReporter::allUserMetadata() {
    auto& m = metadata();
    std::lock_guard lock(m.mutex);
    return m.entries;
}

} // namespace engine
