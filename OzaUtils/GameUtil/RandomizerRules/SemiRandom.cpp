/*
 * Remembers one blocked value, starting at min - 1, which lies below the range and so blocks
 * nothing in it.
 */
#include "OzaUtils/GameUtil/RandomizerRules/SemiRandom.h"

#include <limits>

namespace OzaUtils::GameUtil {

SemiRandom::SemiRandom(int min, int /*max*/) : _min(min), _asked(min - 1) {}

void SemiRandom::addBlock(int arg) {
    _asked = arg;
    _lastBlock = arg;
}

void SemiRandom::removeBlock(int /*arg*/) { Reset(); }

int SemiRandom::getNumbersLeft() const { return std::numeric_limits<int>::max(); }

} // namespace OzaUtils::GameUtil
