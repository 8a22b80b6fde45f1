/*
 * Turns action types and subtypes into their enumerator names, which InterfaceAction::toString
 * puts into its text.
 */
#include "OzaUtils/Interface/InterfacePlayList/ActionType.h"

namespace OzaUtils::Interface::InterfacePlayList {

std::string_view toString(ActionType type) {
    switch (type) {
    case ActionType::GAME: return "GAME";
    case ActionType::MOVIE: return "MOVIE";
    case ActionType::JUMPER: return "JUMPER";
    case ActionType::NONE: return "NONE";
    }
    // Reached only when the number held is none of the enumerators; the switch has no default, so
    // compilers can warn about an enumerator without a case.
    return "UNKNOWN";
}

std::string_view toString(ActionSubType subType) {
    switch (subType) {
    case ActionSubType::NONE: return "NONE";
    case ActionSubType::PART: return "PART";
    case ActionSubType::GAME_INTRO: return "GAME_INTRO";
    case ActionSubType::GAME_DIFICULTY: return "GAME_DIFICULTY";
    case ActionSubType::NON_VISUAL: return "NON_VISUAL";
    case ActionSubType::NONE_BLOCKING_OUTRO: return "NONE_BLOCKING_OUTRO";
    }
    return "UNKNOWN";
}

} // namespace OzaUtils::Interface::InterfacePlayList
