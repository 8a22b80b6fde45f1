#pragma once
// Where a phone plays a video from.

namespace OzaUtils::Interface::Video {

enum class MobileVideoPlaybackMode {
    FROM_STREAMING_ASSETS = 0, // straight from the app's read-only data folder
    FROM_FILE_SYSTEM = 1,      // from a temporary copy
};

} // namespace OzaUtils::Interface::Video
