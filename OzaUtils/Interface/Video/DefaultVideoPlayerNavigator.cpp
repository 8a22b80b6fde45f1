/*
 * Turns the end of a movie or a button press into the next step of the app. With action-list
 * navigation the current chapter's ProccessAction moves on, and when a finished video has no
 * current chapter its target scene is loaded instead. Other videos go to the scene names in the
 * shared config, either through Navigator or, when loadScene finds no loading screen configured,
 * straight through the scene manager. A null config is accepted and gives an empty scene name.
 */
#include "OzaUtils/Interface/Video/DefaultVideoPlayerNavigator.h"

#include "OzaUtils/Interface/Events/NavigationEventSystem.h"
#include "OzaUtils/Interface/InterfacePlayList/ActionList.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace OzaUtils::Interface::Video {

using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using Navigation::Navigator;

namespace {

std::string sceneOf(const std::optional<std::string>& scene) { return scene.value_or(""); }

} // namespace

void DefaultVideoPlayerNavigator::videoDone() {
    if (usesActionList()) {
        if (ActionList* chapter = ActionList::currentChapter()) {
            if (!isGameEnding()) {
                chapter->ProccessAction(true);
                return;
            }
            // The cursor already stands past the game, so with currentIndex 3 the game is entry 2.
            // An index outside the list counts as blocking, which leaves the movie on screen.
            const auto& actions = chapter->actions;
            const int game = chapter->currentIndex - 1;
            const bool blocking = game < 0 || game >= static_cast<int>(actions.size()) ||
                                  actions[static_cast<std::size_t>(game)].subType != ActionSubType::NONE_BLOCKING_OUTRO;
            if (!blocking) chapter->ProccessAction(false);
            return;
        }
    }
    loadScene(config ? sceneOf(config->targetScene) : "");
}

// Only a game's ending movie needs its own path, because videoDone would hold a blocking one on
// screen; the rest continue as if the video had ended.
void DefaultVideoPlayerNavigator::doContinue() {
    if (usesActionList() && isGameEnding()) {
        if (ActionList* chapter = ActionList::currentChapter()) {
            chapter->ProccessAction(false);
            return;
        }
    }
    videoDone();
}

void DefaultVideoPlayerNavigator::doSkip() {
    if (usesActionList()) {
        if (ActionList* chapter = ActionList::currentChapter()) chapter->ProccessAction(true);
        return;
    }
    Navigator::getInstance().LoadLevel(config ? sceneOf(config->targetScene) : "");
}

// An unset or empty prevScene means the game is replayed from the chapter: the cursor goes back
// one, from 3 to 2, and that entry is performed again.
void DefaultVideoPlayerNavigator::doRestart() {
    if (config && sceneOf(config->prevScene).empty()) {
        if (ActionList* chapter = ActionList::currentChapter()) {
            --chapter->currentIndex;
            chapter->ProccessAction(false);
        }
        return;
    }
    Navigator::getInstance().LoadLevel(config ? sceneOf(config->prevScene) : "");
}

void DefaultVideoPlayerNavigator::goBack() {
    if (!usesActionList()) {
        loadScene(config ? sceneOf(config->prevScene) : "");
        return;
    }
    Events::NavigationEventSystem::getInstance()->dispatchNavivigationStartEvent(
        std::make_shared<Events::NavigationEventParams>(Events::EventType::START, Events::NavigationTargetType::CAPITOL,
                                                        ""));
}

void DefaultVideoPlayerNavigator::loadScene(const std::string& levelName) {
    if (config && config->useLoadingScreen) {
        Navigator::getInstance().LoadLevel(levelName);
        return;
    }
    engine::Log::info("Loading " + levelName + " " + std::string(toString(config ? config->type : MovieType::NORMAL)));
    // The main interface is entered only once the connectivity check has finished, with or
    // without a loading screen (the start-up logo has none).
    if (levelName == Navigator::INTERFACE_SCENE && !Navigator::getInstance().canLoadInterface()) {
        // The routine loads the interface itself once the check allows it, so this call must
        // return without loading anything.
        startRoutine(LoadInterfaceAfterConnectivityCheck());
        return;
    }
    engine::Runtime::current().scenes().loadSceneAsync(levelName);
}

engine::Routine DefaultVideoPlayerNavigator::LoadInterfaceAfterConnectivityCheck() {
    co_await engine::WaitUntil{[] { return Navigator::getInstance().canLoadInterface(); }};
    engine::Runtime::current().scenes().loadSceneAsync(Navigator::INTERFACE_SCENE);
}

} // namespace OzaUtils::Interface::Video
