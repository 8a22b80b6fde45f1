/*
 * Ends a chapter game by playing a movie chosen from the scene name, the chapter and the result.
 * die runs once per game: it stops the sound, prepares the movie, sends the navigation event that
 * opens the player, and moves the chapter's cursor on for when the movie is over.
 */
#include "OzaUtils/Interface/MainGameScript.h"

#include "OzaUtils/Interface/Events/NavigationEventSystem.h"
#include "OzaUtils/Interface/InterfacePlayList/ActionList.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"
#include "OzaUtils/Sound/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <fmt/format.h>

#include <charconv>
#include <memory>

namespace OzaUtils::Interface {

// Drops each "cap" from the name, then reads the digits after the first "game". For cap3game12
// with chapterIndex 2 and a win, rest is "3game12", the piece is "12" and the result is
// c3o12g.mp4.
std::string MainGameScript::EndingMovieName(std::string_view sceneName, int chapterIndex, bool won) {
    std::string rest;
    for (size_t at = 0; at < sceneName.size();) {
        if (sceneName.substr(at, 3) == "cap") {
            at += 3;
        } else {
            rest += sceneName[at];
            ++at;
        }
    }
    int gameNumber = 0;
    const auto split = rest.find("game");
    if (split != std::string::npos) {
        // The second piece ends at the next "game", if the name has one.
        const auto begin = split + 4;
        const auto end = rest.find("game", begin);
        const std::string_view piece = std::string_view(rest).substr(begin, end == std::string::npos ? end : end - begin);
        const auto parsed = std::from_chars(piece.data(), piece.data() + piece.size(), gameNumber);
        // The whole piece must be digits: "12b" would parse as 12 but stop early, so it is
        // rejected too. A name that cannot be read is logged and goes on with game number 0, for
        // example c3o0g.mp4.
        if (parsed.ec != std::errc() || parsed.ptr != piece.data() + piece.size()) {
            engine::Log::error("Cannot read the game number of the scene " + std::string(sceneName));
            gameNumber = 0;
        }
    } else {
        engine::Log::error("Cannot read the game number of the scene " + std::string(sceneName));
    }
    return fmt::format("c{}o{}{}.mp4", chapterIndex + 1, gameNumber, won ? 'g' : 'b');
}

void MainGameScript::die(int state) {
    if (gameIsDead) {
        engine::Log::warning("Cannot call die more than 1 time!!!");
        return;
    }
    // Set before the steps below, so a second call made while they run is turned away as well.
    gameIsDead = true;
    const std::string movie = EndingMovieName(engine::Runtime::current().activeSceneName(),
                                              InterfacePlayList::ActionList::currentChapterIndex, state == 1);
    Sound::SoundManager::getInstance()->StopAll();
    // The movie is configured before the event is sent, so its settings exist by the time a
    // listener opens the player.
    Video::MovieConfig::Create(movie, "Interface_Capitol", "", true, true, false, true, true, Video::MovieType::NORMAL,
                               false);
    // The target stays empty because Navigator opens a fixed player scene for MOVIE and takes no
    // name from the event.
    Events::NavigationEventSystem::getInstance()->dispatchNavivigationStartEvent(
        std::make_shared<Events::NavigationEventParams>(Events::EventType::START, Events::NavigationTargetType::MOVIE,
                                                        ""));
    // Only the cursor moves: performing the next action now would replace the ending movie;
    // the video player's continue performs it.
    if (auto* chapter = InterfacePlayList::ActionList::currentChapter()) ++chapter->currentIndex;
    else engine::Log::warning("No chapter is selected: the ending movie has no action list to go on with");
}

} // namespace OzaUtils::Interface
