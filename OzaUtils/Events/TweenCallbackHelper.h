#pragma once
// Forwards callbacks a scene binds to tweens and animations to code: with an object, a text
// or this helper as the argument. Each raises only when someone listens.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"

#include <string>

namespace OzaUtils::Events {

template <class T>
using TweenCallbackDelegate = engine::Event<T>;

class TweenCallbackHelper : public engine::Component {
public:
    TweenCallbackDelegate<engine::GameObject&> TweenEventObject;
    TweenCallbackDelegate<const std::string&> TweenEventString;
    TweenCallbackDelegate<TweenCallbackHelper&> TweenEventTarget;

    // A missing or destroyed target is replaced by this component's object.
    void dispatchWithObject(const engine::Ref<engine::GameObject>& target);
    void dispatchWithString(const std::string& target) { TweenEventString.raise(target); }
    void dispatchWithCurrent() { TweenEventTarget.raise(*this); }

    static void describe(engine::TypeInfoBuilder<TweenCallbackHelper>& t) {
        t.method("dispatchWithCurrent", &TweenCallbackHelper::dispatchWithCurrent);
    }
};

} // namespace OzaUtils::Events
