#pragma once
// Which way the value of a slider or scroll bar grows along its track.

#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

enum class TrackDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

inline bool isVertical(TrackDirection d) { return d == TrackDirection::BottomToTop || d == TrackDirection::TopToBottom; }
inline bool isReversed(TrackDirection d) { return d == TrackDirection::RightToLeft || d == TrackDirection::TopToBottom; }

// The fraction 0..1 of the track at a screen point.
inline float fractionAlong(Rect track, Vec2 point, TrackDirection d) {
    const float extent = isVertical(d) ? track.height : track.width;
    if (extent <= 0) return 0;
    float f = isVertical(d) ? (point.y - track.y) / extent : (point.x - track.x) / extent;
    f = std::clamp(f, 0.0f, 1.0f);
    return isReversed(d) ? 1 - f : f;
}

} // namespace engine
