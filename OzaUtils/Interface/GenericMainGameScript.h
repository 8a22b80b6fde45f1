#pragma once
// An exercise base that only keeps the wrong answers, without questions or stars.

#include "OzaUtils/Interface/MainGameScript.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace OzaUtils::Interface {

template <class AnswerType>
class GenericMainGameScript : public MainGameScript {
public:
    // Absent until first needed.
    std::optional<std::vector<AnswerType>> badAnswers;

    // True when the answer was not in the list and has been added.
    bool RegisterBadAnswer(const AnswerType& answer) {
        if (!badAnswers) badAnswers.emplace();
        if (std::find(badAnswers->begin(), badAnswers->end(), answer) != badAnswers->end()) return false;
        badAnswers->push_back(answer);
        return true;
    }

    bool IsUniqueBadAnswer(const AnswerType& answer) const {
        if (!badAnswers) {
            engine::Log::warning("Call RegisterBadAnswer or ResetBadAnswers first!");
            return false;
        }
        return std::find(badAnswers->begin(), badAnswers->end(), answer) == badAnswers->end();
    }

    void ResetBadAnswers() { badAnswers.emplace(); }
};

} // namespace OzaUtils::Interface
