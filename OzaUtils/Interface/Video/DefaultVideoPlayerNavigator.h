#pragma once
// Goes to the configured scenes, or, for chapter videos, along the current chapter's action
// list. A chapter game's ending movie (the one with restart and continue) comes after the
// game has moved the chapter's cursor past itself: it stays on screen until continue performs
// the action under the cursor or restart plays the game again, unless the game is
// NONE_BLOCKING_OUTRO, whose movie goes on by itself.

#include "OzaUtils/Interface/Video/VideoPlayerNavigator.h"

#include "engine/core/Routine.h"

namespace OzaUtils::Interface::Video {

class DefaultVideoPlayerNavigator : public VideoPlayerNavigator {
public:
    void doSkip() override;
    void goBack() override;
    void doContinue() override;
    void doRestart() override;
    void loadScene(const std::string& levelName) override;
    void videoDone() override;

private:
    bool usesActionList() const { return config && config->useActionListForNavigation; }
    bool isGameEnding() const { return config && config->showRestartAndContinue; }
    engine::Routine LoadInterfaceAfterConnectivityCheck();
};

} // namespace OzaUtils::Interface::Video
