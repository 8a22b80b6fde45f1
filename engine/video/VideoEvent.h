#pragma once
// What a video player tells its listeners, always on the main thread.

#include <string_view>

namespace engine {

enum class VideoEventType { ReadyToPlay, FirstFrameReady, FinishedPlaying, Error };

enum class VideoErrorCode {
    None,
    FileNotFound,     // no file at the resolved path
    UnsupportedFormat, // not a media file FFmpeg can open, or cut short before its index
    NoVideoStream,
    DecoderUnavailable, // no decoder for the video's codec
    DecodeFailed,      // opened, but not a single picture could be decoded
};

std::string_view toString(VideoEventType type);
std::string_view toString(VideoErrorCode code);

} // namespace engine
