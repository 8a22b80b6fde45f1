#pragma once
// Goes to the configured scenes, or, for chapter videos, along the current chapter's action
// list. A chapter game's ending movie stays on screen until continue or restart, unless the
// game is NONE_BLOCKING_OUTRO.

#include "OzaUtils/Interface/Video/VideoPlayerNavigator.h"

namespace OzaUtils::Interface::Video {

class DefaultVideoPlayerNavigator : public VideoPlayerNavigator {
public:
    void doSkip() override;
    void goBack() override;
    void doContinue() override { videoDone(); }
    void doRestart() override;
    void loadScene(const std::string& levelName) override;
    void videoDone() override;

private:
    bool usesActionList() const { return config && config->useActionListForNavigation; }
};

} // namespace OzaUtils::Interface::Video
