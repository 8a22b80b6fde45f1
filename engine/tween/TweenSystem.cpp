/*
 * Keeps a list of shared TweenState records and moves the unfinished ones forward on each
 * afterUpdate(). advance() counts time, then either writes an eased value through apply() or hands
 * over to end(), where kill() and natural completion meet. Finishing only sets a flag; the record
 * stays listed until the erase that closes a pass.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <exception>

namespace engine {

TweenSystem& TweenSystem::current() {
    Runtime& runtime = Runtime::current();
    if (auto* system = runtime.system<TweenSystem>()) return *system;
    auto system = std::make_shared<TweenSystem>();
    runtime.addSystem(system);
    return *system;
}

void TweenSystem::add(std::shared_ptr<TweenState> tween) { _tweens.push_back(std::move(tween)); }

int TweenSystem::kill(const GameObject& owner, bool complete) {
    // Completion callbacks may start or kill tweens: work on a copy.
    std::vector<std::shared_ptr<TweenState>> mine;
    for (auto& t : _tweens)
        if (!t->finished && t->owner == &owner) mine.push_back(t);
    for (auto& t : mine) end(*t, complete);
    return static_cast<int>(mine.size());
}

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return !t->finished; }));
}

void TweenSystem::afterUpdate() {
    // Tweens made by callbacks during this pass start on the next frame.
    const size_t count = _tweens.size();
    // A callback may call add() and reallocate the vector, so the loop goes by index up to the old
    // count. The TweenState reference stays valid because the record lives on the heap and nothing
    // is erased until the loop is over.
    for (size_t i = 0; i < count; ++i) {
        TweenState& tween = *_tweens[i];
        if (!tween.finished) advance(tween);
    }
    std::erase_if(_tweens, [](auto& t) { return t->finished; });
}

void TweenSystem::advance(TweenState& tween) {
    if (!tween.target) {
        tween.finished = true;  // its object was destroyed: no callback, nothing written
        return;
    }
    tween.elapsed += tween.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (tween.elapsed < tween.delay) return;
    if (!tween.started) begin(tween);
    // With delay 0.5 and duration 2, an elapsed time of 1.0 gives running 0.5 and progress 0.25
    // before easing.
    const double running = tween.elapsed - tween.delay;
    if (tween.duration <= 0 || running >= tween.duration) {
        end(tween, true);
        return;
    }
    apply(tween, evaluate(tween.ease, static_cast<float>(running / tween.duration)));
}

void TweenSystem::begin(TweenState& tween) {
    tween.started = true;
    // Read only once the delay has passed, so the tween sets out from the value its target has
    // then.
    if (!tween.hasFrom) tween.start = tween.read();
}

void TweenSystem::apply(TweenState& tween, float progress) {
    const Vec4& a = tween.start;
    const Vec4& b = tween.end;
    tween.write({a.x + (b.x - a.x) * progress, a.y + (b.y - a.y) * progress, a.z + (b.z - a.z) * progress,
                 a.w + (b.w - a.w) * progress});
}

void TweenSystem::end(TweenState& tween, bool complete) {
    if (tween.finished) return;
    // Set before the write and the callback, so a kill() made from either skips this tween.
    tween.finished = true;
    if (!complete || !tween.target) return;
    tween.write(tween.end);
    if (!tween.onComplete) return;
    auto callback = std::move(tween.onComplete);
    try {
        callback();
    } catch (...) {
        Log::exception("a tween's completion callback", std::current_exception());
    }
}

} // namespace engine
