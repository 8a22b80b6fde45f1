#pragma once
// Random integers in an inclusive range, filtered by a rule: by default every value once per
// cycle. Over a collection, the range is its index range. All draws come from engine::Random.

#include "OzaUtils/GameUtil/IRandomizerRule.h"
#include "OzaUtils/GameUtil/NumberRange.h"
#include "OzaUtils/GameUtil/RandomizerRules/DefaultRandomRule.h"

#include <memory>
#include <ranges>

namespace OzaUtils::GameUtil {

using RandomizerRule = IRandomizerRule<int>;

class Randomizer {
public:
    Randomizer(int min, int max, bool autoReset);
    Randomizer(const NumberRange& minMax, bool autoReset);
    Randomizer(int min, int max, std::shared_ptr<RandomizerRule> rule, bool autoReset);
    Randomizer(const NumberRange& minMax, std::shared_ptr<RandomizerRule> rule, bool autoReset);
    // Over the indices of a collection: 0 to size - 1.
    template <std::ranges::sized_range Collection>
    Randomizer(const Collection& collection, bool autoReset) : Randomizer(0, lastIndex(collection), autoReset) {}
    template <std::ranges::sized_range Collection>
    Randomizer(const Collection& collection, std::shared_ptr<RandomizerRule> rule, bool autoReset)
        : Randomizer(0, lastIndex(collection), std::move(rule), autoReset) {}

    // A randomizer with a new Rule over the same bounds.
    template <class Rule>
    static Randomizer CreateRandomizer(int min, int max, bool autoReset) {
        return Randomizer(min, max, std::make_shared<Rule>(min, max), autoReset);
    }
    template <class Rule>
    static Randomizer CreateRandomizer(const NumberRange& minMax, bool autoReset) {
        return CreateRandomizer<Rule>(minMax.min(), minMax.max(), autoReset);
    }
    template <class Rule, std::ranges::sized_range Collection>
    static Randomizer CreateRandomizer(const Collection& collection, bool autoReset) {
        return CreateRandomizer<Rule>(0, lastIndex(collection), autoReset);
    }

    // With doNotUseRules, a plain uniform draw the rule neither checks nor records.
    int getRandom(bool doNotUseRules = false);
    // A draw the given rule admits, recorded in it. An exhausted own rule is reset with
    // autoReset, else it is misuse (std::logic_error). When the given rule blocks every value
    // of the range, the error is logged and its last value (or the minimum) comes back.
    int getRandom(RandomizerRule& rule);

    int Min() const { return _min; }
    int Max() const { return _max; }
    RandomizerRule& randomRule() const { return *_randomRule; }

private:
    template <class Collection>
    static int lastIndex(const Collection& collection) {
        return static_cast<int>(std::ranges::size(collection)) - 1;
    }
    int uniform() const;

    std::shared_ptr<RandomizerRule> _randomRule;
    bool _autoReset;
    int _min;
    int _max;
};

} // namespace OzaUtils::GameUtil
