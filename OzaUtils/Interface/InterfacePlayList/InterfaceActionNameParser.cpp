/*
 * Works out which chapter-screen element an action stands for, from its type, subtype and the
 * number ending its target. parse picks the kind and asks trailingNumber for the ID, which in turn
 * tries ever longer endings with readInteger.
 */
#include "OzaUtils/Interface/InterfacePlayList/InterfaceActionNameParser.h"

#include "OzaUtils/Interface/InterfacePlayList/InterfaceAction.h"
#include "OzaUtils/Interface/InterfacePlayList/VirtualElement.h"

#include <cctype>
#include <limits>

namespace OzaUtils::Interface::InterfacePlayList {

namespace {

// The cast matters because std::isspace is undefined for negative char values.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

std::optional<int> InterfaceActionNameParser::readInteger(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One above the int maximum is let through so that -2147483648 can still be read; stopping
        // here also keeps value far from overflowing.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(value);
}

int InterfaceActionNameParser::trailingNumber(std::string_view text) {
    int number = -1;
    for (size_t length = 1; length <= text.size(); ++length) {
        auto value = readInteger(text.substr(text.size() - length));
        // The first ending that does not read as a number stops the search: cap3game12 tries "2",
        // "12", then "e12", and 12 stays.
        if (!value) break;
        number = *value;
    }
    return number;
}

std::unique_ptr<IElement> InterfaceActionNameParser::parse(const InterfaceAction& action) const {
    // Tested before the name is read, so such an action has no element even if its target ends in
    // a number.
    if (action.type == ActionType::NONE || action.subType == ActionSubType::NON_VISUAL) return nullptr;
    const bool lesson = action.type == ActionType::MOVIE && action.subType == ActionSubType::PART;
    return std::make_unique<VirtualElement>(lesson ? CapElementType::LESSON : CapElementType::GAME,
                                            trailingNumber(action.target));
}

} // namespace OzaUtils::Interface::InterfacePlayList
