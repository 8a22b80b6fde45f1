/*
 * Looks things up in one spread: its page numbers by value, its detail pictures by position.
 */
#include "OzaUtils/Interface/VirtualRevista/PageDefinition.h"

#include <algorithm>

namespace OzaUtils::Interface::VirtualRevista {

bool PageDefinition::contains(int pageNr) const {
    return std::find(pageNumbers.begin(), pageNumbers.end(), pageNr) != pageNumbers.end();
}

std::shared_ptr<engine::Sprite> PageDefinition::detail(int index) const {
    // Two entries per page: on spread 4-5 index 3 is the second detail of page 5, while a single
    // page ends at index 1.
    if (!detailSprites || index < 0 || index >= static_cast<int>(detailSprites->size())) return nullptr;
    return (*detailSprites)[static_cast<size_t>(index)];
}

std::string PageDefinition::ToString() const {
    std::string text;
    for (int n : pageNumbers) {
        // The separator goes in only once there is text, so 1 alone gives "1".
        if (!text.empty()) text += '-';
        text += std::to_string(n);
    }
    return text;
}

bool operator<(int pageNr, const PageDefinition& def) {
    return std::any_of(def.pageNumbers.begin(), def.pageNumbers.end(), [&](int n) { return n < pageNr; });
}

bool operator>(int pageNr, const PageDefinition& def) {
    return std::any_of(def.pageNumbers.begin(), def.pageNumbers.end(), [&](int n) { return n > pageNr; });
}

} // namespace OzaUtils::Interface::VirtualRevista
