#pragma once
// What the navigator asks of the screen that covers a scene change. FadeDone reports 1 once
// the screen fully covers the view (the scene may now be replaced) and 0 once it has faded
// out (the screen then destroys itself).

#include "engine/core/Event.h"

#include <functional>
#include <memory>

namespace engine {
class SceneLoadOperation;
}

namespace OzaUtils::Interface::Navigation {

class ILoadingScreen {
public:
    using FadeDoneDelegate = std::function<void(ILoadingScreen& screen, int fState)>;

    virtual ~ILoadingScreen() = default;
    virtual engine::SubscriptionId AddFadeDone(FadeDoneDelegate handler) = 0;
    virtual void RemoveFadeDone(engine::SubscriptionId id) = 0;
    virtual void startFadeIn() = 0;
    // Fades out once the background load is done and the new scene reports itself ready.
    virtual void startFadeOut(std::shared_ptr<engine::SceneLoadOperation> operation) = 0;
    virtual void ShowLoadingText() = 0;
    virtual float getDuration() const = 0;
    virtual void forceVisible(bool visible) = 0;
    virtual void CleanupTweens() = 0;
};

} // namespace OzaUtils::Interface::Navigation
