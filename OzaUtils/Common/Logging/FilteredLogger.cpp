/*
 * Accepts entries by tag, whether captured or logged directly.
 */
#include "OzaUtils/Common/Logging/FilteredLogger.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace OzaUtils::Common::Logging {

FilteredLogger::FilteredLogger(Tags handledTags) : _handledTags(std::move(handledTags)) {
    if (_handledTags.empty()) engine::Log::error("You created a FilteredLogger that can handle no tags!");
}

bool FilteredLogger::CanHandle(const Tags& tags, bool) const {
    // Untagged entries are refused, which includes captured Info lines, as OZALogger gives those
    // no tags.
    if (_handledTags.empty() || tags.empty()) return false;
    return std::any_of(tags.begin(), tags.end(), [this](const std::string& tag) { return _handledTags.contains(tag); });
}

} // namespace OzaUtils::Common::Logging
