#pragma once
// Decides where the video scene goes: after the video, on skip, back, continue and restart.

#include "OzaUtils/Interface/Video/MovieConfig.h"

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace OzaUtils::Interface::Video {

class VideoPlayerNavigator : public engine::Component {
public:
    std::shared_ptr<MovieConfig> config;

    virtual void doSkip() = 0;
    virtual void goBack() = 0;
    virtual void doContinue() = 0;
    virtual void doRestart() = 0;
    virtual void loadScene(const std::string& levelName) = 0;
    virtual void videoDone() = 0;
};

} // namespace OzaUtils::Interface::Video
