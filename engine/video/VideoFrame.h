#pragma once
// One decoded picture as tightly packed RGBA rows.

#include <cstdint>
#include <vector>

namespace engine {

struct VideoFrame {
    double time = 0.0; // seconds from the start of the video
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

} // namespace engine
