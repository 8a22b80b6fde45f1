#pragma once
// Never the value drawn just before; otherwise any value of the range. Never runs out.

#include "OzaUtils/GameUtil/IRandomizerRule.h"

namespace OzaUtils::GameUtil {

class SemiRandom : public IRandomizerRule<int> {
public:
    SemiRandom(int min, int max);

    bool IsBlocked(int arg) const override { return arg == _asked; }
    void addBlock(int arg) override;
    // Releases the block, whatever the value.
    void removeBlock(int arg) override;
    int getLastBlock() const override { return _lastBlock; }
    bool hasNumbersLeft() const override { return true; }
    int getNumbersLeft() const override;
    void Reset() override { _asked = _min - 1; }

private:
    int _min;
    int _asked;  // min - 1 while nothing is blocked
    int _lastBlock = 0;
};

} // namespace OzaUtils::GameUtil
