/*
 * Keeps a list of drawn values and a counter of those left, which must change together.
 */
#include "OzaUtils/GameUtil/RandomizerRules/DefaultRandomRule.h"

#include <algorithm>

namespace OzaUtils::GameUtil {

DefaultRandomRule::DefaultRandomRule(int min, int max) : _nrLeft(max - min + 1), _initialNrLeft(max - min + 1) {}

bool DefaultRandomRule::IsBlocked(int arg) const { return std::find(_asked.begin(), _asked.end(), arg) != _asked.end(); }

void DefaultRandomRule::addBlock(int arg) {
    // A repeat must not lower the counter twice for one value.
    if (IsBlocked(arg)) return;
    _asked.push_back(arg);
    _lastBlock = arg;
    --_nrLeft;
}

void DefaultRandomRule::removeBlock(int arg) {
    auto it = std::find(_asked.begin(), _asked.end(), arg);
    // Likewise, releasing a value that was not drawn must not raise the counter.
    if (it == _asked.end()) return;
    _asked.erase(it);
    ++_nrLeft;
}

void DefaultRandomRule::Reset() {
    _asked.clear();
    _nrLeft = _initialNrLeft;
}

} // namespace OzaUtils::GameUtil
