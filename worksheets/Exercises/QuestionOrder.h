#pragma once
// Which question comes next: in editor order, or each exactly once in random order.

#include "OzaUtils/GameUtil/Randomizer.h"

#include <optional>

class QuestionOrder {
public:
    void start(int questionCount, bool randomize, bool autoReset) {
        _count = questionCount;
        _randomize = randomize;
        _current = -1;
        _randomizer.reset();
        if (questionCount > 0) _randomizer.emplace(0, questionCount - 1, autoReset);
    }

    // Moves on and returns the new current index.
    int next() {
        _current = _randomize && _randomizer ? _randomizer->getRandom(false) : _current + 1;
        return _current;
    }

    bool hasMore() const {
        if (_randomize) return _randomizer && _randomizer->randomRule().hasNumbersLeft();
        return _current < _count - 1;
    }

    int current() const { return _current; }
    int count() const { return _count; }

private:
    std::optional<OzaUtils::GameUtil::Randomizer> _randomizer;
    int _count = 0;
    int _current = -1;
    bool _randomize = false;
};
