#pragma once
// Delayed and repeated calls of a component's operation, in game time. A call ends with
// its component; cancelling by name drops every pending call of that name.

#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class DelayedCalls {
public:
    void schedule(Component& owner, std::string name, std::function<void()> call, double delay, double repeat);
    void cancel(const Component& owner, std::string_view name);
    void cancelAll(const Component& owner);
    bool isPending(const Component& owner, std::string_view name) const;
    // Runs every call that is due; a repeated call runs once per frame at most.
    void run();

private:
    struct Call {
        Ref<Component> owner;
        std::string name;
        std::function<void()> call;
        double due;
        double repeat;  // <= 0: once
        bool cancelled = false;
    };
    std::vector<Call> _calls;
};

} // namespace engine
