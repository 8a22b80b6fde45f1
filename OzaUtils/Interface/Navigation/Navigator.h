#pragma once
// The one way to change scenes. A change fades a loading screen in, loads the new scene in
// the background (the main interface only once the connectivity check has finished), waits
// until the new scene reports itself ready, fades out and raises the navigation complete
// event. A second change requested while one is under way is refused; clickable elements
// ask isLoading() first.

#include "OzaUtils/Interface/Events/NavigationEventParams.h"
#include "OzaUtils/Interface/Navigation/ILoadingScreen.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {
class SceneTemplate;
}

namespace OzaUtils::Interface::Events {
class NavigationEventSystem;
}

namespace OzaUtils::Interface::Navigation {

class Navigator {
public:
    static constexpr const char* INTERFACE_SCENE = "Interface";
    static constexpr const char* FORCED_LOADING_SCREEN_NAME = "FORCED_LOADING_SCREEN";

    // Made on first use; listens to the current navigation event system.
    static Navigator& getInstance();
    // Forgets the navigator and everything it holds; the next getInstance() makes a new one.
    // For tests, which run one application after another in one process.
    static void ResetInstance();

    void registerEvents();

    // The loading screen is the component of kind T on the template's root.
    template <class T>
        requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<ILoadingScreen, T>
    void setLoadingScreenTemplate(std::shared_ptr<const engine::SceneTemplate> loadingTemplate) {
        setLoadingScreenTemplate(std::move(loadingTemplate),
                                 [](engine::GameObject& root) -> engine::Component* { return root.getComponent<T>(); });
    }

    void HandleNavigationEvent(const Events::NavigationEventParamsPtr& param);
    // True when a scene change was started; false (changing nothing) when one is under way
    // or the scene could not be loaded.
    // By value: callers pass previouseScene, which this overwrites.
    bool LoadLevel(std::string levelName);
    // A loading screen over a scene's own long work; the next LoadLevel removes it.
    ILoadingScreen* ShowLoadingScreenTillNextScene(bool showLoadingText, bool forceVisible);
    // Starts a change whose loading screen the caller completes. Throws std::logic_error
    // without a loading-screen template.
    ILoadingScreen* LoadScemeDelayed(const std::string& levelName);
    void HandleFadeDone(ILoadingScreen& screen, int fState);
    bool canLoadInterface() const;

    const std::string& sceneToLoad() const { return _sceneToLoad; }
    std::string currentScene() const;
    bool isLoading() const { return !_sceneToLoad.empty(); }

    // The record of the last handled navigation event.
    Events::NavigationEventParamsPtr currentNavParam;
    // The scene that was active at the last LoadLevel.
    std::string previouseScene;

private:
    using ComponentLookup = std::function<engine::Component*(engine::GameObject&)>;

    // A loading screen instance: its component, gone once the screen has destroyed itself.
    struct Screen {
        engine::Ref<engine::Component> component;
        ILoadingScreen* get() const;
        engine::GameObject* object() const;
    };

    Navigator();
    void setLoadingScreenTemplate(std::shared_ptr<const engine::SceneTemplate> loadingTemplate, ComponentLookup lookup);
    Screen createLoadingScreen();
    bool loadWithoutLoadingScreen(const std::string& levelName);
    // currentNavParam marked COMPLETE, or a fresh COMPLETE record for MAIN when there is none.
    void markNavigationComplete();
    void raiseNavigationComplete();
    // The change has ended: the record is COMPLETE, the navigator idle, the listeners told.
    void completeChange();
    engine::Routine WaitForConnectivityCheck();
    engine::Routine CompleteAfterSceneStart();

    std::string _sceneToLoad;
    std::shared_ptr<Events::NavigationEventSystem> navigationEventSystem;
    std::shared_ptr<const engine::SceneTemplate> loadingScreenTemplate;
    ComponentLookup componentType;
    Screen loadingScreen;
    Screen forcedLoadingScreen;
    engine::SubscriptionId _fadeDoneSubscription = 0;
    engine::SubscriptionId _startSubscription = 0;

    static std::unique_ptr<Navigator> instance;
};

} // namespace OzaUtils::Interface::Navigation
