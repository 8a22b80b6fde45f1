/*
 * Raises TweenEventObject with the given object, or with this component's own object when the
 * reference is no longer live.
 */
#include "OzaUtils/Events/TweenCallbackHelper.h"

namespace OzaUtils::Events {

void TweenCallbackHelper::dispatchWithObject(const engine::Ref<engine::GameObject>& target) {
    if (!TweenEventObject.hasSubscribers()) return;
    engine::GameObject* live = target.get();
    TweenEventObject.raise(live ? *live : gameObject());
}

} // namespace OzaUtils::Events
