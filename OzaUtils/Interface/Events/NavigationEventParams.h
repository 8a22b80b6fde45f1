#pragma once
// The record of a navigation event: made by the sender, kept by the navigator afterwards
// (which marks it COMPLETE when the scene change has ended).

#include <memory>
#include <string>
#include <string_view>

namespace OzaUtils::Interface::Events {

enum class EventType { START = 0, COMPLETE = 1 };

enum class NavigationTargetType { CAPITOL = 0, GAME = 1, GAME_DIFICULTY = 2, MOVIE = 3, MAIN = 4 };

std::string_view toString(EventType type);
std::string_view toString(NavigationTargetType type);

class NavigationEventParams {
public:
    // Note the order: the target type before the target name.
    NavigationEventParams(EventType eventType, NavigationTargetType target, std::string targetName)
        : type(eventType), navigationTarget(std::move(targetName)), targetType(target) {}

    EventType type;
    // The scene for GAME; otherwise empty or a free label.
    std::string navigationTarget;
    NavigationTargetType targetType;
};

using NavigationEventParamsPtr = std::shared_ptr<NavigationEventParams>;

} // namespace OzaUtils::Interface::Events
