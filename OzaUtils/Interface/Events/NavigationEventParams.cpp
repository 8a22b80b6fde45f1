/*
 * Turns the two navigation enums into their enumerator names as text.
 */
#include "OzaUtils/Interface/Events/NavigationEventParams.h"

namespace OzaUtils::Interface::Events {

std::string_view toString(EventType type) {
    switch (type) {
    case EventType::START: return "START";
    case EventType::COMPLETE: return "COMPLETE";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Without a default
    // label, compilers can warn when a new enumerator has no case.
    return "UNKNOWN";
}

std::string_view toString(NavigationTargetType type) {
    switch (type) {
    case NavigationTargetType::CAPITOL: return "CAPITOL";
    case NavigationTargetType::GAME: return "GAME";
    case NavigationTargetType::GAME_DIFICULTY: return "GAME_DIFICULTY";
    case NavigationTargetType::MOVIE: return "MOVIE";
    case NavigationTargetType::MAIN: return "MAIN";
    }
    return "UNKNOWN";
}

} // namespace OzaUtils::Interface::Events
