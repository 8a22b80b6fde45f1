#pragma once
// What a running tween is: a value of up to four numbers read from and written to its target,
// from a start to an end, over a duration after a delay.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace engine {

struct TweenState {
    Ref<GameObject> owner;  // whose tweens these are, for killing them by object
    Ref<Object> target;     // the object or component written; once gone the tween ends silently
    std::function<Vec4()> read;
    std::function<void(Vec4)> write;
    Vec4 start, end;
    bool hasFrom = false;
    double duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::Linear;
    bool unscaledTime = false;
    bool started = false;
    bool finished = false;
    std::function<void()> onComplete;
};

} // namespace engine
