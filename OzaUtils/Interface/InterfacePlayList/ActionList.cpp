/*
 * Holds the registered chapters and plays the selected one action by action. ProccessAction moves
 * and checks the cursor, then hands the action to Proccess. Games leave through a navigation start
 * event, while movies first get a MovieConfig and then either a navigation event or a direct call
 * to the player already on screen. The chapter list and the selected index are static, so they are
 * shared by all callers, while each chapter keeps its own cursor.
 */
#include "OzaUtils/Interface/InterfacePlayList/ActionList.h"

#include "OzaUtils/Interface/Events/NavigationEventSystem.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/Video/IMovieConfigConsumer.h"
#include "OzaUtils/Interface/Video/MovieConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace OzaUtils::Interface::InterfacePlayList {

using Events::EventType;
using Events::NavigationEventParams;
using Events::NavigationEventSystem;
using Events::NavigationTargetType;

std::vector<std::unique_ptr<ActionList>> ActionList::_chapters;
int ActionList::currentChapterIndex = -1;

namespace {

void navigate(NavigationTargetType targetType, const std::string& target) {
    NavigationEventSystem::getInstance()->dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, targetType, target));
}

Video::IMovieConfigConsumer* videoPlayerOnScreen() {
    for (engine::GameObject* root : engine::Runtime::current().rootObjects())
        if (auto* player = root->getComponentInChildren<Video::IMovieConfigConsumer>()) return player;
    return nullptr;
}

} // namespace

int ActionList::AddCapitol(std::vector<InterfaceAction> tempActions) {
    // Each chapter is held by its own unique_ptr, so a pointer from currentChapter() stays valid
    // when the vector grows.
    _chapters.push_back(std::make_unique<ActionList>(std::move(tempActions)));
    return static_cast<int>(_chapters.size()) - 1;
}

void ActionList::RemoveAllCapitols() {
    // Destroys the chapters, so pointers obtained earlier from currentChapter() or CurrentAction()
    // dangle afterwards.
    _chapters.clear();
    currentChapterIndex = -1;
}

ActionList* ActionList::currentChapter() {
    if (currentChapterIndex < 0 || currentChapterIndex >= static_cast<int>(_chapters.size())) return nullptr;
    return _chapters[static_cast<size_t>(currentChapterIndex)].get();
}

InterfaceAction* ActionList::CurrentAction() {
    if (actions.empty()) return nullptr;
    // With three actions, cursor 3 gives the action at index 2, whereas cursor -1 falls through to
    // getActionAt and gives null.
    if (currentIndex >= static_cast<int>(actions.size())) return &actions.back();
    return getActionAt(currentIndex);
}

bool ActionList::NextAction() {
    // With three actions, cursor 1 moves to 2 and returns true; at 2 the test 3 >= 3 holds and the
    // cursor stays. An empty list returns false as well.
    if (currentIndex + 1 >= static_cast<int>(actions.size())) return false;
    ++currentIndex;
    return true;
}

InterfaceAction* ActionList::getActionAt(int index) {
    if (index < 0 || index >= static_cast<int>(actions.size())) return nullptr;
    return &actions[static_cast<size_t>(index)];
}

int ActionList::indexFromElement(const IElement& element) const {
    for (size_t i = 0; i < actions.size(); ++i) {
        auto parsed = actions[i].parseName();
        // Actions whose name does not parse are passed over. When several match, the lowest index
        // wins.
        if (parsed && parsed->isSameElementMetadata(&element)) return static_cast<int>(i);
    }
    throw std::invalid_argument("Could not find action with same definition as element!");
}

InterfaceAction& ActionList::getActionFromElement(const IElement& activeELement) {
    return actions[static_cast<size_t>(indexFromElement(activeELement))];
}

void ActionList::setCurrentActionFromElement(const IElement& activeELement) {
    // The lookup throws before the assignment takes place, so a failed search leaves the cursor as
    // it was.
    currentIndex = indexFromElement(activeELement);
}

void ActionList::ProccessAction(bool advanceBeforeProccess) {
    engine::Log::info("Action list processing called!");
    // Unlike NextAction, this may step past the last action; that is how the end of the chapter is
    // detected below.
    if (advanceBeforeProccess) ++currentIndex;
    if (currentIndex >= static_cast<int>(actions.size())) {
        // Parks the cursor on the last action that is not NONE, so the finished chapter keeps a
        // usable position. For GAME, JUMPER, NONE the cursor arrives at 3, last starts at 2, skips
        // the NONE and stops at 1. An empty list gives -1, which std::max lifts to 0.
        int last = static_cast<int>(actions.size()) - 1;
        while (last > 0 && actions[static_cast<size_t>(last)].type == ActionType::NONE) --last;
        currentIndex = std::max(last, 0);
        Navigation::Navigator::getInstance().LoadLevel(Navigation::Navigator::INTERFACE_SCENE);
        return;
    }
    InterfaceAction* action = CurrentAction();
    // A NONE action does nothing, and the cursor stays on it until a later call advances.
    if (action && action->type != ActionType::NONE) Proccess(*action);
}

void ActionList::Proccess(const InterfaceAction& targetAction) {
    engine::Log::info("Processing:" + targetAction.toString());
    if (targetAction.type == ActionType::GAME || targetAction.type == ActionType::JUMPER) {
        navigate(targetAction.subType == ActionSubType::GAME_DIFICULTY ? NavigationTargetType::GAME_DIFICULTY
                                                                       : NavigationTargetType::GAME,
                 targetAction.target);
        return;
    }
    // Everything that is not GAME or JUMPER is played as a movie, so the target must be a file
    // name without its extension: "intro" becomes "intro.mp4". The configuration has to be created
    // before the player is opened or told to read it.
    Video::MovieConfig::Create(targetAction.target + ".mp4", "", "", true, true,
                               targetAction.subType == ActionSubType::PART, false, true, Video::MovieType::NORMAL,
                               false);
    const std::string scene = engine::Runtime::current().activeSceneName();
    if (scene != "VideoPlayer" && scene != "AndroidVideoPlayer") {
        navigate(NavigationTargetType::MOVIE, "");
        return;
    }
    // A player scene is already open, so no scene change is requested; the first player found
    // under the root objects is told to fetch the new configuration.
    if (auto* player = videoPlayerOnScreen()) player->GetConfig();
}

} // namespace OzaUtils::Interface::InterfacePlayList
