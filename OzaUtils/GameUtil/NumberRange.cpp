/*
 * Holds the bounds exactly as given, in either order, and works out membership, the list of values
 * and the text form from them on demand.
 */
#include "OzaUtils/GameUtil/NumberRange.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace OzaUtils::GameUtil {

NumberRange::NumberRange(int min, int max, std::string name) : _nrMin(min), _nrMax(max), _name(std::move(name)) {
    if (min == max) throw std::invalid_argument("Minimum and maximum cannot be equal!");
}

bool NumberRange::verify(int nr, ComparisonMethod method) const {
    switch (method) {
    case ComparisonMethod::EQ_MIN_ONLY: return _nrMin <= nr && nr < _nrMax;
    case ComparisonMethod::EQ_MAX_ONLY: return _nrMin < nr && nr <= _nrMax;
    case ComparisonMethod::EQ_NONE: return _nrMin < nr && nr < _nrMax;
    case ComparisonMethod::EQ: return _nrMin <= nr && nr <= _nrMax;
    }
    // Reached only when a number outside 0 to 3 was cast to the enum.
    throw std::invalid_argument("Bad comparison method!");
}

std::vector<int> NumberRange::getArray() const {
    // The bounds may come reversed: 5 and 2 give 2, 3, 4, 5.
    const int low = std::min(_nrMin, _nrMax), high = std::max(_nrMin, _nrMax);
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(high - low) + 1);
    // The counter is wider than int so that the loop can step past an upper bound of INT_MAX and
    // end.
    for (long long v = low; v <= high; ++v) values.push_back(static_cast<int>(v));
    return values;
}

std::string NumberRange::ToString() const { return fmt::format("[{}-{}]", _nrMin, _nrMax); }

} // namespace OzaUtils::GameUtil
