/*
 * Copies borrowed tag text into owned strings, keeping order and duplicates, and looks a tag up by
 * exact, case-sensitive comparison.
 */
#include "OzaUtils/Common/Logging/Tags.h"

#include <algorithm>

namespace OzaUtils::Common::Logging {

Tags::Tags(std::initializer_list<std::string_view> tags) {
    _tags.reserve(tags.size());
    for (std::string_view tag : tags) _tags.emplace_back(tag);
}

bool Tags::contains(std::string_view tag) const {
    return std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

} // namespace OzaUtils::Common::Logging
