#pragma once
// Multicast event. Handlers run synchronously in subscription order. Subscribing or
// unsubscribing while the event is being raised is allowed: a handler removed during a
// raise is not called afterwards, one added during a raise first runs on the next raise.
// A subscription tied to an owner ends when the owner is destroyed. A handler's exception
// is logged and the remaining handlers still run.

#include "engine/core/Object.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using SubscriptionId = long;

namespace detail {
void reportHandlerException(const Object* owner, std::exception_ptr error);
}

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId subscribe(Handler handler) { return add(std::move(handler), nullptr); }
    // The subscription ends when owner is destroyed.
    SubscriptionId subscribe(Handler handler, const Object& owner) {
        return add(std::move(handler), owner.lifeCell());
    }

    void unsubscribe(SubscriptionId id) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [id](auto& e) { return e->id == id; });
        if (it == _entries.end()) return;
        (*it)->active = false;
        _entries.erase(it);
    }

    void clear() {
        for (auto& e : _entries) e->active = false;
        _entries.clear();
    }

    bool hasSubscribers() const {
        return std::any_of(_entries.begin(), _entries.end(), [](auto& e) { return e->alive(); });
    }

    void raise(Args... args) {
        if (_entries.empty()) return;
        auto snapshot = _entries;
        for (auto& entry : snapshot) {
            if (!entry->active) continue;
            if (!entry->alive()) {
                unsubscribe(entry->id);
                continue;
            }
            try {
                entry->handler(args...);
            } catch (...) {
                detail::reportHandlerException(entry->owner ? *entry->owner : nullptr, std::current_exception());
            }
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        std::shared_ptr<Object*> owner;
        bool active = true;
        bool alive() const { return active && (!owner || *owner); }
    };

    SubscriptionId add(Handler handler, std::shared_ptr<Object*> owner) {
        auto entry = std::make_shared<Entry>(Entry{++_lastId, std::move(handler), std::move(owner)});
        _entries.push_back(entry);
        return entry->id;
    }

    std::vector<std::shared_ptr<Entry>> _entries;
    SubscriptionId _lastId = 0;
};

} // namespace engine
