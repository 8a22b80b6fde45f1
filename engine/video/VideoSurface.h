#pragma once
// What a video player shows: the current picture as RGBA pixels, a colour tint for the
// renderer to multiply it with, and a counter that changes with every new picture so the
// renderer re-uploads its texture only when needed.

#include "engine/core/Math.h"
#include "engine/video/VideoFrame.h"

#include <cstdint>

namespace engine {

class VideoSurface {
public:
    Color tint() const { return _tint; }
    void setTint(Color tint) { _tint = tint; }

    bool hasPicture() const { return !_frame.rgba.empty(); }
    int width() const { return _frame.width; }
    int height() const { return _frame.height; }
    const std::uint8_t* pixels() const { return _frame.rgba.data(); }
    double pictureTime() const { return _frame.time; }
    std::uint64_t frameCounter() const { return _frameCounter; }

    // Player side.
    VideoFrame& frame() { return _frame; }
    void pictureChanged() { ++_frameCounter; }
    void clear() {
        _frame = {};
        ++_frameCounter;
    }

private:
    VideoFrame _frame;
    Color _tint;
    std::uint64_t _frameCounter = 0;
};

} // namespace engine
