#pragma once
// The base of every worksheet exercise: questions, first-answer scoring and the ending with
// the star screen. Only the first answer of a question counts: the question is good when
// that answer was right. AnswerType identifies an answer (a component or object pointer, a
// string, an integer) and is compared with ==.
//
// Calling order: RegisterQuestion(); for each click RegisterAnswer(answer, true), or, only
// when IsUniqueBadAnswer(answer), RegisterAnswer(answer, false); at the end die().

#include "OzaUtils/Interface/MainGameScript.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/StarsScoreHelper.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeInfo.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace OzaUtils::Interface {

template <class AnswerType>
class StarsMainGameScript : public MainGameScript {
public:
    // Wrong answers stay remembered from one question to the next, so repeating one is not
    // counted (nor sounded) again.
    bool keepBadAnswers = false;
    // Wrong answers of the current question (of the whole exercise with keepBadAnswers);
    // absent until the first RegisterQuestion.
    std::optional<std::vector<AnswerType>> badAnswers;
    int totalAskedQuestions = 0;
    int goodAnswerCount = 0;
    // The current question already has its first answer.
    bool answered = false;

    void RegisterQuestion() {
        if (!keepBadAnswers || !badAnswers) badAnswers.emplace();
        answered = false;
        ++totalAskedQuestions;
    }

    // Whether anything was recorded, not whether the answer was right.
    bool RegisterAnswer(const AnswerType& answer, bool isGood) {
        if (!badAnswers) {
            engine::Log::error("Call RegisterQuestion first!");
            return false;
        }
        if (!answered) {
            answered = true;
            if (isGood) {
                ++goodAnswerCount;
                return true;
            }
        }
        if (isGood || contains(answer)) {
            engine::Log::warning("Did not register good answer, since one was already registered for this question!");
            return false;
        }
        badAnswers->push_back(answer);
        return true;
    }

    bool IsUniqueBadAnswer(const AnswerType& answer) const {
        if (!badAnswers) {
            engine::Log::warning("Call RegisterBadAnswer or ResetBadAnswers first!");
            return false;
        }
        return !contains(answer);
    }

    // Ends the exercise with the star screen.
    void die() {
        gameIsDead = true;
        if (goodAnswerCount > totalAskedQuestions) {
            engine::Log::error(
                "Something went wrong! Correct answer count cannot be bigger than the number of questions asked!");
            return;
        }
        StarsScoreHelper::LastScore = StarsScoreHelper::RawScore(goodAnswerCount, totalAskedQuestions);
        engine::Log::info("GAME DONE WITH SCORE: " + std::to_string(StarsScoreHelper::GetScore()) +
                          " out of 100, should load outro screen");
        Navigation::Navigator::getInstance().LoadLevel("Outro");
    }

    // Star exercises have no won or lost state: this ends them exactly as die().
    void die(int state) override {
        (void)state;
        engine::Log::warning("Use die() without int param isntead!");
        die();
    }

    template <class Derived>
    static void describeFields(engine::TypeInfoBuilder<Derived>& t) {
        t.field("keepBadAnswers", &StarsMainGameScript::keepBadAnswers);
    }

private:
    bool contains(const AnswerType& answer) const {
        return std::find(badAnswers->begin(), badAnswers->end(), answer) != badAnswers->end();
    }
};

} // namespace OzaUtils::Interface
