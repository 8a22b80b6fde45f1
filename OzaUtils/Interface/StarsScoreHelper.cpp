#include "OzaUtils/Interface/StarsScoreHelper.h"

#include "OzaUtils/Interface/DefaultStarsScoreGeter.h"

#include <cmath>

namespace OzaUtils::Interface {

int StarsScoreHelper::LastScore = 0;
std::shared_ptr<IStarsScoreGeter> StarsScoreHelper::_iGeter;

std::shared_ptr<IStarsScoreGeter> StarsScoreHelper::iGeter() {
    if (!_iGeter) _iGeter = std::make_shared<DefaultStarsScoreGeter>();
    return _iGeter;
}

void StarsScoreHelper::setIGeter(std::shared_ptr<IStarsScoreGeter> geter) { _iGeter = std::move(geter); }

int StarsScoreHelper::GetScore() { return iGeter()->GetScore(LastScore); }

int StarsScoreHelper::RawScore(int goodAnswerCount, int totalAskedQuestions) {
    if (totalAskedQuestions == 0) return 0;
    // The share is computed in float on purpose: 33 * 100 / 200 is exactly 16.5 there, and
    // scores must agree with the ones children already got.
    const float share = static_cast<float>(goodAnswerCount) * 100.0f / static_cast<float>(totalAskedQuestions);
    const double value = static_cast<double>(share);
    // Ties go to the even neighbour, whatever the floating-point rounding mode is.
    const double rounded = value - std::floor(value) == 0.5 ? 2.0 * std::round(value / 2.0) : std::round(value);
    return static_cast<int>(rounded);
}

} // namespace OzaUtils::Interface
