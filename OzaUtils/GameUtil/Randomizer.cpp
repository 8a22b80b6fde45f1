/*
 * Draws integers by trial first and by counting second. A draw picks uniform values until the rule
 * admits one, and after a fixed number of misses it ranks the values still admitted and takes one
 * of those, so a nearly used-up range cannot keep it looping. The value handed out is recorded in
 * the rule, which makes the rule the only state that changes between draws.
 */
#include "OzaUtils/GameUtil/Randomizer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <stdexcept>

namespace OzaUtils::GameUtil {
namespace {

// Plain retries before the admissible values are counted: a rule rarely blocks more than a few.
constexpr int REJECTION_ATTEMPTS = 16;

} // namespace

Randomizer::Randomizer(int min, int max, bool autoReset)
    : Randomizer(min, max, std::make_shared<DefaultRandomRule>(min, max), autoReset) {}

Randomizer::Randomizer(const NumberRange& minMax, bool autoReset) : Randomizer(minMax.min(), minMax.max(), autoReset) {}

Randomizer::Randomizer(int min, int max, std::shared_ptr<RandomizerRule> rule, bool autoReset)
    : _randomRule(std::move(rule)), _autoReset(autoReset), _min(min), _max(max) {
    // The other constructors delegate to this one, so the check covers them too. The rule is
    // shared, not copied: randomizers given the same rule block each other's values.
    if (!_randomRule) throw std::invalid_argument("A Randomizer needs a rule");
}

Randomizer::Randomizer(const NumberRange& minMax, std::shared_ptr<RandomizerRule> rule, bool autoReset)
    : Randomizer(minMax.min(), minMax.max(), std::move(rule), autoReset) {}

int Randomizer::uniform() const {
    // [min, max] inclusive; an empty range (max < min) gives min.
    return _max < _min ? _min : engine::Random::range(_min, _max + 1);
}

int Randomizer::getRandom(bool doNotUseRules) { return doNotUseRules ? uniform() : getRandom(*_randomRule); }

int Randomizer::getRandom(RandomizerRule& rule) {
    // This asks the randomizer's own rule even when another rule was passed in.
    if (!_randomRule->hasNumbersLeft()) {
        if (!_autoReset) throw std::logic_error("No more numbers left, should use randomRule.Reset maybe?");
        _randomRule->Reset();
        engine::Log::info("No more numbers left, auto reseting!");
    }
    for (int attempt = 0; attempt < REJECTION_ATTEMPTS; ++attempt) {
        const int value = uniform();
        if (!rule.IsBlocked(value)) {
            rule.addBlock(value);
            return value;
        }
    }
    // Uniform over what is left: count the admissible values, then take one of them by rank.
    long long admissible = 0;
    for (long long v = _min; v <= _max; ++v)
        if (!rule.IsBlocked(static_cast<int>(v))) ++admissible;
    if (admissible == 0) {
        const int last = rule.getLastBlock();
        const int fallback = last >= _min && last <= _max ? last : _min;
        engine::Log::error("The randomizer rule blocks every number of [" + std::to_string(_min) + "-" +
                           std::to_string(_max) + "], returning " + std::to_string(fallback));
        return fallback;
    }
    // With 1 to 5 and 1, 2, 4 blocked, two values are admissible; rank 0 gives 3 and rank 1 gives
    // 5.
    long long rank = engine::Random::range(0, static_cast<int>(std::min<long long>(admissible, INT32_MAX)));
    for (long long v = _min; v <= _max; ++v) {
        if (rule.IsBlocked(static_cast<int>(v))) continue;
        if (rank-- == 0) {
            rule.addBlock(static_cast<int>(v));
            return static_cast<int>(v);
        }
    }
    return _min;  // not reached: rank < admissible
}

} // namespace OzaUtils::GameUtil
