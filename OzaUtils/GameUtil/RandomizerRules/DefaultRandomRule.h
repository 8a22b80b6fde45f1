#pragma once
// Draws without replacement: every value of the range once per cycle.

#include "OzaUtils/GameUtil/IRandomizerRule.h"

#include <vector>

namespace OzaUtils::GameUtil {

class DefaultRandomRule : public IRandomizerRule<int> {
public:
    DefaultRandomRule(int min, int max);

    bool IsBlocked(int arg) const override;
    void addBlock(int arg) override;
    void removeBlock(int arg) override;
    int getLastBlock() const override { return _lastBlock; }
    bool hasNumbersLeft() const override { return _nrLeft > 0; }
    int getNumbersLeft() const override { return _nrLeft; }
    // A new cycle; the last value drawn is still remembered.
    void Reset() override;

    // This cycle's draws, in order.
    const std::vector<int>& asked() const { return _asked; }

private:
    std::vector<int> _asked;
    int _nrLeft;
    int _initialNrLeft;
    int _lastBlock = 0;
};

} // namespace OzaUtils::GameUtil
