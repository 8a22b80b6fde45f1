#pragma once
// The worksheets' own getter, put in place by IntroForTesting. It maps like the default one;
// it is a type of its own so that a product can tell which of the two is active.

#include "OzaUtils/Interface/DefaultStarsScoreGeter.h"
#include "OzaUtils/Interface/IStarsScoreGeter.h"

namespace OzaUtils::Interface {

class FiseScoreGetter : public IStarsScoreGeter {
public:
    int GetScore(int originalScore) override { return DefaultStarsScoreGeter::StarScoreFor(originalScore); }
};

} // namespace OzaUtils::Interface
