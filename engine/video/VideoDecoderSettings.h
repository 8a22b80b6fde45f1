#pragma once
// How a video is decoded; chosen before it is opened.

namespace engine {

enum class VideoDecodeMode {
    Software,
    // The first hardware decoder FFmpeg can open for the codec (VA-API, VDPAU, CUDA, ...);
    // software when there is none.
    HardwareIfAvailable,
};

struct VideoDecoderSettings {
    VideoDecodeMode mode = VideoDecodeMode::Software;
    int threads = 0; // decoder threads; 0 lets FFmpeg choose
};

} // namespace engine
