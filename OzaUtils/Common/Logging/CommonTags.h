#pragma once
// Tags shared across the framework.

namespace OzaUtils::Common::Logging {

struct CommonTags {
    static constexpr const char* FILE_TAG = "SAVE_FILE";
    static constexpr const char* CRITICAL = "CRITICAL";
};

} // namespace OzaUtils::Common::Logging
