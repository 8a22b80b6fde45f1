#pragma once
// A filter on a Randomizer's draws: which values may not come now, and how a cycle restarts.
// Every rule has a (min, max) constructor over the inclusive range it guards.

namespace OzaUtils::GameUtil {

template <class T>
class IRandomizerRule {
public:
    virtual ~IRandomizerRule() = default;
    virtual bool IsBlocked(T arg) const = 0;
    // The value was drawn.
    virtual void addBlock(T arg) = 0;
    virtual void removeBlock(T arg) = 0;
    virtual T getLastBlock() const = 0;
    virtual bool hasNumbersLeft() const = 0;
    virtual int getNumbersLeft() const = 0;
    virtual void Reset() = 0;
};

} // namespace OzaUtils::GameUtil
