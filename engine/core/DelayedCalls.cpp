/*
 * Keeps timed calls in one vector and runs the due ones against game time. Cancelling only marks
 * an entry, so indices stay valid while run() is looping, and run() erases the marked entries at
 * its end.
 */
#include "engine/core/DelayedCalls.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void DelayedCalls::schedule(Component& owner, std::string name, std::function<void()> call, double delay,
                            double repeat) {
    // A negative delay counts as zero. At time 10, a delay of 2.5 is due at 12.5.
    _calls.push_back({&owner, std::move(name), std::move(call), Time::time() + std::max(0.0, delay), repeat});
}

void DelayedCalls::cancel(const Component& owner, std::string_view name) {
    for (auto& c : _calls)
        if (c.owner == &owner && c.name == name) c.cancelled = true;
}

void DelayedCalls::cancelAll(const Component& owner) {
    for (auto& c : _calls)
        if (c.owner == &owner) c.cancelled = true;
}

bool DelayedCalls::isPending(const Component& owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == &owner && c.name == name;
    });
}

void DelayedCalls::run() {
    double now = Time::time();
    // Calls scheduled by a callback lie beyond this count and wait for the next run(), even with
    // no delay.
    size_t count = _calls.size();
    for (size_t i = 0; i < count; ++i) {
        if (_calls[i].cancelled || _calls[i].due > now) continue;
        Component* owner = _calls[i].owner.get();
        if (!owner) {
            _calls[i].cancelled = true;
            continue;
        }
        Call& due = _calls[i];
        // Settled before the call, so a callback can cancel its own repeat, and a single call is
        // no longer pending while it runs.
        if (due.repeat > 0) {
            due.due += due.repeat;
            // Missed repeats are skipped: due 1.0, repeat 0.5 and now 3.2 give 1.5, which is past,
            // so 3.7.
            if (due.due <= now) due.due = now + due.repeat;
        } else {
            due.cancelled = true;
        }
        auto call = _calls[i].call;  // the call may schedule more and move the vector
        try {
            call();
        } catch (...) {
            Log::exception("delayed call " + owner->typeName() + "." + _calls[i].name + " of '" +
                               owner->gameObject().path() + "'",
                           std::current_exception());
        }
    }
    std::erase_if(_calls, [](const Call& c) { return c.cancelled; });
}

} // namespace engine
