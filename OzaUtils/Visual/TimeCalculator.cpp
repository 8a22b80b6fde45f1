/*
 * Two reference points are reduced to the length between them, so both constructors pass one zero
 * check and calcTime never divides by zero.
 */
#include "OzaUtils/Visual/TimeCalculator.h"

#include <stdexcept>

namespace OzaUtils::Visual {

TimeCalculator::TimeCalculator(engine::Vec3 refPoint1, engine::Vec3 refPoint2, float time)
    : TimeCalculator((refPoint2 - refPoint1).length(), time) {}

TimeCalculator::TimeCalculator(float distance, float time) : _distance(distance), _time(time) {
    if (_distance == 0 || _time == 0) throw std::invalid_argument("Distance and/or time cannot be 0");
}

} // namespace OzaUtils::Visual
