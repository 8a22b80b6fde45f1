#pragma once
// The star mapping every product starts with: 16 or less no star, up to 49 one, up to 82 two,
// 83 and more three.

#include "OzaUtils/Interface/IStarsScoreGeter.h"

namespace OzaUtils::Interface {

class DefaultStarsScoreGeter : public IStarsScoreGeter {
public:
    int GetScore(int originalScore) override { return StarScoreFor(originalScore); }

    // Shared with the worksheet getter, which maps the same way.
    static int StarScoreFor(int originalScore) {
        if (originalScore <= 16) return 0;
        if (originalScore <= 49) return 50;
        if (originalScore <= 82) return 75;
        return 100;
    }
};

} // namespace OzaUtils::Interface
