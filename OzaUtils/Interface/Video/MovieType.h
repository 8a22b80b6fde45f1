#pragma once
// How the video player opens a movie file.

#include <string_view>

namespace OzaUtils::Interface::Video {

enum class MovieType {
    NORMAL = 0,
    STREAMING_ASSETS = 1, // straight from the app's read-only data folder
    FORCED_TEMP_FILE = 2, // always from a temporary copy
};

std::string_view toString(MovieType type);

} // namespace OzaUtils::Interface::Video
