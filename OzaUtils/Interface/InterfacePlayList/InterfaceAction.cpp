/*
 * Supplies an action's name parser on demand and builds its one-line text.
 */
#include "OzaUtils/Interface/InterfacePlayList/InterfaceAction.h"

#include "OzaUtils/Interface/InterfacePlayList/InterfaceActionNameParser.h"

namespace OzaUtils::Interface::InterfacePlayList {

const IInterfaceActionNameParser& InterfaceAction::parser() const {
    // The member is mutable so that const callers can fill it; an action copied afterwards shares
    // the same parser.
    if (!_parser) _parser = std::make_shared<InterfaceActionNameParser>();
    return *_parser;
}

std::string InterfaceAction::toString() const {
    return target + " - " + std::string(InterfacePlayList::toString(type)) + " - " +
           std::string(InterfacePlayList::toString(subType));
}

} // namespace OzaUtils::Interface::InterfacePlayList
