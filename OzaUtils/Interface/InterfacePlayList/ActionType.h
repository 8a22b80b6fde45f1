#pragma once
// What a chapter action does, and how it is refined.

#include <string_view>

namespace OzaUtils::Interface::InterfacePlayList {

enum class ActionType { GAME = 0, MOVIE = 1, JUMPER = 2, NONE = 3 };

enum class ActionSubType {
    NONE = 0,
    PART = 1,               // a lesson part: shown with the video control bar
    GAME_INTRO = 2,
    GAME_DIFICULTY = 3,     // opens the difficulty selector instead of the game
    NON_VISUAL = 4,         // no element on the chapter screen
    NONE_BLOCKING_OUTRO = 5 // the game's ending movie does not wait for continue or restart
};

std::string_view toString(ActionType type);
std::string_view toString(ActionSubType subType);

} // namespace OzaUtils::Interface::InterfacePlayList
