/*
 * Maps event types and error codes to their enumerator names, for example for the warning a
 * failing player logs.
 */
#include "engine/video/VideoEvent.h"

namespace engine {

std::string_view toString(VideoEventType type) {
    switch (type) {
    case VideoEventType::ReadyToPlay: return "ReadyToPlay";
    case VideoEventType::FirstFrameReady: return "FirstFrameReady";
    case VideoEventType::FinishedPlaying: return "FinishedPlaying";
    case VideoEventType::Error: return "Error";
    }
    // Reached only by a value outside the enumerators; having no `default` lets compilers warn
    // about an unhandled new one.
    return "Error";
}

std::string_view toString(VideoErrorCode code) {
    switch (code) {
    case VideoErrorCode::None: return "None";
    case VideoErrorCode::FileNotFound: return "FileNotFound";
    case VideoErrorCode::UnsupportedFormat: return "UnsupportedFormat";
    case VideoErrorCode::NoVideoStream: return "NoVideoStream";
    case VideoErrorCode::DecoderUnavailable: return "DecoderUnavailable";
    case VideoErrorCode::DecodeFailed: return "DecodeFailed";
    }
    // Here an unlisted value reads as no error.
    return "None";
}

} // namespace engine
