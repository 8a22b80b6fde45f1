#pragma once
// The one-shot hand-over record that tells the video scene what to play, which buttons to
// show and where to go afterwards. One record is pending at a time; the player consumes it.

#include "OzaUtils/Interface/Video/MovieType.h"

#include <memory>
#include <optional>
#include <string>

namespace OzaUtils::Interface::Video {

class MovieConfig {
public:
    std::string targetMovie;               // file name, e.g. "logo.mp4"
    std::optional<std::string> targetScene; // where to go after the video
    std::optional<std::string> prevScene;   // where back and restart go
    bool showRestartAndContinue = false;
    bool useLoadingScreen = false;
    bool useActionListForNavigation = false;
    bool showControlUI = false;
    bool skipable = true;
    MovieType type = MovieType::NORMAL;
    bool hideBackButton = false;

    // Makes the pending record, replacing one that was not consumed.
    static std::shared_ptr<MovieConfig> Create(std::string targetMovie, std::string targetScene, std::string prevScene,
                                               bool skipable, bool useLoadingScreen, bool showControlUI,
                                               bool showRestartAndContinue, bool useActionListForNavigation,
                                               MovieType type, bool hideBackButton);
    // The pending record, which is then no longer pending; null when none is.
    static std::shared_ptr<MovieConfig> Consume();
    static bool Exists();

private:
    static std::shared_ptr<MovieConfig> lastInstance;
};

} // namespace OzaUtils::Interface::Video
