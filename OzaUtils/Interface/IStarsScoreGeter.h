#pragma once
// Maps the raw score of an exercise (a whole percentage 0-100) to a star score: 0, 50, 75 or 100.

namespace OzaUtils::Interface {

class IStarsScoreGeter {
public:
    virtual ~IStarsScoreGeter() = default;
    virtual int GetScore(int originalScore) = 0;
};

} // namespace OzaUtils::Interface
