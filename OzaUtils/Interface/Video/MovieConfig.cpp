/*
 * Holds the pending movie record in a single static slot: Create fills a record and puts it there,
 * and Consume empties the slot while returning it. Creator and consumer share one object, so a
 * change made through either pointer is seen by both.
 */
#include "OzaUtils/Interface/Video/MovieConfig.h"

#include <utility>

namespace OzaUtils::Interface::Video {

std::shared_ptr<MovieConfig> MovieConfig::lastInstance;

std::string_view toString(MovieType type) {
    switch (type) {
    case MovieType::NORMAL: return "NORMAL";
    case MovieType::STREAMING_ASSETS: return "STREAMING_ASSETS";
    case MovieType::FORCED_TEMP_FILE: return "FORCED_TEMP_FILE";
    }
    // Reached only by a value outside the enumerators, such as one cast from 7.
    return "UNKNOWN";
}

std::shared_ptr<MovieConfig> MovieConfig::Create(std::string targetMovie, std::string targetScene,
                                                 std::string prevScene, bool skipable, bool useLoadingScreen,
                                                 bool showControlUI, bool showRestartAndContinue,
                                                 bool useActionListForNavigation, MovieType type,
                                                 bool hideBackButton) {
    auto config = std::make_shared<MovieConfig>();
    config->targetMovie = std::move(targetMovie);
    // Create always sets both scene optionals, so a scene left out arrives as an empty string, not
    // as an unset value.
    config->targetScene = std::move(targetScene);
    config->prevScene = std::move(prevScene);
    config->skipable = skipable;
    config->useLoadingScreen = useLoadingScreen;
    config->showControlUI = showControlUI;
    config->showRestartAndContinue = showRestartAndContinue;
    config->useActionListForNavigation = useActionListForNavigation;
    config->type = type;
    config->hideBackButton = hideBackButton;
    lastInstance = config;
    return config;
}

// The exchange reads and clears in one step; a second call without a new Create returns null.
std::shared_ptr<MovieConfig> MovieConfig::Consume() { return std::exchange(lastInstance, nullptr); }

bool MovieConfig::Exists() { return lastInstance != nullptr; }

} // namespace OzaUtils::Interface::Video
