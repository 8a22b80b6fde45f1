#pragma once
// Carries the result of the exercise that ended last to the star screen. Process-wide, in
// memory only: the score is overwritten by the next exercise and lost when the app closes.

#include "OzaUtils/Interface/IStarsScoreGeter.h"

#include <memory>

namespace OzaUtils::Interface {

class StarsScoreHelper {
public:
    // Raw score (0-100) of the exercise that ended last.
    static int LastScore;

    // The active getter; reading it while it is empty makes, stores and returns a default one.
    static std::shared_ptr<IStarsScoreGeter> iGeter();
    // Null makes the next read create the default again.
    static void setIGeter(std::shared_ptr<IStarsScoreGeter> geter);
    void ResetScoreGeter() { setIGeter(nullptr); }

    // The star score of LastScore.
    static int GetScore();

    // The raw score of goodAnswerCount right first answers out of totalAskedQuestions:
    // computed in single precision and rounded half to even (33 of 200 give 16, 33 of 40
    // give 82), 0 when nothing was asked.
    static int RawScore(int goodAnswerCount, int totalAskedQuestions);

private:
    static std::shared_ptr<IStarsScoreGeter> _iGeter;
};

} // namespace OzaUtils::Interface
