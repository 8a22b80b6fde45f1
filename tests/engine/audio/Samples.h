#pragma once
// Measurements on rendered interleaved stereo floats.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine::test {

// Peak level over frames [from, to) of interleaved stereo audio.
inline float peak(const std::vector<float>& stereo, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, stereo.size() / 2);
    float level = 0.0f;
    for (std::size_t i = from * 2; i < to * 2; ++i) level = std::max(level, std::fabs(stereo[i]));
    return level;
}

// Index of the first frame whose level exceeds the threshold, or -1.
inline long firstLoudFrame(const std::vector<float>& stereo, float threshold = 1e-3f) {
    for (std::size_t i = 0; i < stereo.size(); ++i)
        if (std::fabs(stereo[i]) > threshold) return static_cast<long>(i / 2);
    return -1;
}

// Index one past the last frame whose level exceeds the threshold, or 0.
inline long endOfSound(const std::vector<float>& stereo, float threshold = 1e-3f) {
    for (std::size_t i = stereo.size(); i > 0; --i)
        if (std::fabs(stereo[i - 1]) > threshold) return static_cast<long>((i - 1) / 2 + 1);
    return 0;
}

// How often the left channel rises through zero: the cycles of a tone.
inline int risingZeroCrossings(const std::vector<float>& stereo) {
    int crossings = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) crossings += stereo[i - 2] <= 0.0f && stereo[i] > 0.0f;
    return crossings;
}

} // namespace engine::test
