#pragma once
// The naming rule that ties actions to chapter-screen elements: the element number is the
// number at the end of the action's target (cap1part2 -> 2, cap3game12 -> 12, intro -> -1);
// a movie that is a lesson part is a LESSON element, every other action a GAME element.

#include "OzaUtils/Interface/InterfacePlayList/IInterfaceActionNameParser.h"

#include <optional>
#include <string_view>

namespace OzaUtils::Interface::InterfacePlayList {

class InterfaceActionNameParser : public IInterfaceActionNameParser {
public:
    std::unique_ptr<IElement> parse(const InterfaceAction& action) const override;

    // The value of the longest ending of `text` that reads as a whole number, or -1.
    static int trailingNumber(std::string_view text);
    // A 32-bit integer with optional surrounding blanks and a sign; nothing otherwise.
    static std::optional<int> readInteger(std::string_view text);
};

} // namespace OzaUtils::Interface::InterfacePlayList
