#pragma once
// Durations of moves at one constant speed: a reference distance covered in a reference time
// gives the time any other distance takes.

#include "engine/core/Math.h"

namespace OzaUtils::Visual {

class TimeCalculator {
public:
    // Throws std::invalid_argument "Distance and/or time cannot be 0" for a zero distance or time.
    TimeCalculator(engine::Vec3 refPoint1, engine::Vec3 refPoint2, float time);
    TimeCalculator(float distance, float time);

    float Distance() const { return _distance; }
    float Time() const { return _time; }

    float calcTime(float newDistance) const { return _time * newDistance / _distance; }
    float calcTime(engine::Vec3 point1, engine::Vec3 point2) const { return calcTime((point2 - point1).length()); }

private:
    float _distance;
    float _time;
};

} // namespace OzaUtils::Visual
