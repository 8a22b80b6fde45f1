/*
 * Carries out scene changes requested by navigation events, behind a loading screen when a
 * template is set. A START event leads to LoadLevel, which fades a screen in; HandleFadeDone then
 * loads the scene asynchronously while the screen covers it, and completes the change after the
 * fade-out. Without a usable screen the scene is loaded directly and completed a frame later. Both
 * paths end in completeChange, which turns the stored event into COMPLETE and sends it. The target
 * name, the current screen and the event are shared by these steps, so they must be set before a
 * fade starts.
 */
#include "OzaUtils/Interface/Navigation/Navigator.h"

#include "OzaUtils/Data/Connectivity/ConnectivityChecker.h"
#include "OzaUtils/Interface/Events/NavigationEventManager.h"
#include "OzaUtils/Interface/Events/NavigationEventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/CrashReporter.h"
#include "engine/render/Cursor.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplate.h"

#include <stdexcept>

namespace OzaUtils::Interface::Navigation {

using Data::Connectivity::ConnectivityChecker;
using Data::Connectivity::ConnectivityStatus;
using Events::EventType;
using Events::NavigationEventParams;
using Events::NavigationEventParamsPtr;
using Events::NavigationEventSystem;
using Events::NavigationTargetType;

std::unique_ptr<Navigator> Navigator::instance;

// The screen is held as a component and cast across to the interface; the result is null when
// there is no component or it does not implement ILoadingScreen.
ILoadingScreen* Navigator::Screen::get() const { return dynamic_cast<ILoadingScreen*>(component.get()); }

engine::GameObject* Navigator::Screen::object() const {
    auto* c = component.get();
    return c ? &c->gameObject() : nullptr;
}

Navigator::Navigator() { engine::Log::info("Created Navigator instance!"); }

Navigator& Navigator::getInstance() {
    if (!instance) instance.reset(new Navigator());
    // The event system can be replaced while the navigator lives on, so each access compares the
    // two and subscribes again when they differ. Without this, later START events would go
    // unheard.
    if (instance->navigationEventSystem != NavigationEventSystem::getInstance()) instance->registerEvents();
    return *instance;
}

void Navigator::ResetInstance() { instance.reset(); }

void Navigator::registerEvents() {
    navigationEventSystem = NavigationEventSystem::getInstance();
    _startSubscription = navigationEventSystem->NavigationStartEvent.subscribe(
        [this](const NavigationEventParamsPtr& param) { HandleNavigationEvent(param); });
}

// The template and the lookup belong together: createLoadingScreen instantiates the first and uses
// the second to find the screen component on the new root. A null template makes later changes run
// without a loading screen.
void Navigator::setLoadingScreenTemplate(std::shared_ptr<const engine::SceneTemplate> loadingTemplate,
                                         ComponentLookup lookup) {
    engine::Log::info(loadingTemplate ? "Loading screen template set" : "Loading screen template cleared");
    loadingScreenTemplate = std::move(loadingTemplate);
    componentType = std::move(lookup);
}

std::string Navigator::currentScene() const { return engine::Runtime::current().activeSceneName(); }

// Any finished check will do, whatever its result; only a check still running holds the interface
// back.
bool Navigator::canLoadInterface() const { return ConnectivityChecker::Status() != ConnectivityStatus::CHECKING; }

void Navigator::HandleNavigationEvent(const NavigationEventParamsPtr& param) {
    if (!param || param->type != EventType::START) return;
    // Kept so that the same object can be sent back as the COMPLETE event.
    currentNavParam = param;
    switch (param->targetType) {
    case NavigationTargetType::CAPITOL: LoadLevel("Interface_Capitol"); break;
    case NavigationTargetType::GAME: LoadLevel(param->navigationTarget); break;
    case NavigationTargetType::GAME_DIFICULTY: LoadLevel("DifficultySelector"); break;
    case NavigationTargetType::MOVIE: LoadLevel("VideoPlayer"); break;
    case NavigationTargetType::MAIN: break;
    }
}

// Returns true once the change has begun, not when the scene is ready; completion is announced by
// the event. With a loading screen, the load itself starts only after the fade-in.
bool Navigator::LoadLevel(std::string levelName) {
    // A refused change must leave the one under way untouched.
    if (isLoading()) {
        engine::Log::warning("Could not load level " + levelName + ", because level: " + _sceneToLoad +
                             " is already loading.");
        return false;
    }
    // A screen put up in advance ends here, before the one for this change is created, so the two
    // do not overlap.
    if (auto* forced = forcedLoadingScreen.object()) engine::destroyImmediate(forced);
    forcedLoadingScreen = {};
    previouseScene = currentScene();
    engine::Cursor::reset();
    engine::Log::info("Loading:" + levelName);

    Screen screen = loadingScreenTemplate ? createLoadingScreen() : Screen{};
    if (!screen.get()) return loadWithoutLoadingScreen(levelName);

    // The target, the screen and the handler must be in place before startFadeIn: a loading screen
    // without a background reports its fade at once, and HandleFadeDone reads all of these.
    _sceneToLoad = levelName;
    loadingScreen = screen;
    _fadeDoneSubscription =
        screen.get()->AddFadeDone([this](ILoadingScreen& s, int fState) { HandleFadeDone(s, fState); });
    screen.get()->startFadeIn();
    return true;
}

bool Navigator::loadWithoutLoadingScreen(const std::string& levelName) {
    if (currentNavParam) currentNavParam->type = EventType::COMPLETE;
    if (!engine::Runtime::current().scenes().loadScene(levelName)) return false;
    engine::Log::warning("Loaded " + levelName + " without a loading screen: no loading-screen template is set");
    // The new scene's components subscribe when they start, which is on the next frame.
    NavigationEventSystem::getInstance();
    // The completion runs as a routine on the event manager, because Navigator is not a component;
    // with no manager the scene is loaded but no completion follows.
    if (auto* manager = Events::NavigationEventManager::Instance()) manager->startRoutine(CompleteAfterSceneStart());
    return true;
}

engine::Routine Navigator::CompleteAfterSceneStart() {
    co_await engine::NextFrame{};
    completeChange();
}

Navigator::Screen Navigator::createLoadingScreen() {
    engine::GameObject* root = engine::instantiate(*loadingScreenTemplate, engine::Vec3{});
    engine::Component* component = root ? componentType(*root) : nullptr;
    // Covers a failed instantiation, a lookup that finds nothing and a component of the wrong
    // kind. The created root is removed, so a failed attempt leaves nothing in the scene.
    if (!dynamic_cast<ILoadingScreen*>(component)) {
        engine::Log::warning("Could not create loading screen!");
        if (root) engine::destroyImmediate(root);
        return {};
    }
    return Screen{component};
}

// Puts up a screen without starting a load; it stays until the next LoadLevel removes it. Returns
// null if such a screen is already up or none can be made, so a second caller does not get the
// first one's screen.
ILoadingScreen* Navigator::ShowLoadingScreenTillNextScene(bool showLoadingText, bool forceVisible) {
    if (forcedLoadingScreen.get()) return nullptr;
    if (!loadingScreenTemplate) {
        engine::Log::warning("Could not create loading screen!");
        return nullptr;
    }
    forcedLoadingScreen = createLoadingScreen();
    ILoadingScreen* screen = forcedLoadingScreen.get();
    if (!screen) return nullptr;
    forcedLoadingScreen.object()->setName(FORCED_LOADING_SCREEN_NAME);
    // The text has to exist before the screen is shown, since both ways of showing it set the
    // opacity of the text that is there at that moment.
    if (showLoadingText) screen->ShowLoadingText();
    if (forceVisible)
        screen->forceVisible(true);
    else
        screen->startFadeIn();
    return screen;
}

// Fades a screen in and notes the target scene, but attaches no FadeDone handler, so the end of
// this fade does not by itself start the load. The caller gets the screen, or null if it could not
// be created.
ILoadingScreen* Navigator::LoadScemeDelayed(const std::string& levelName) {
    if (!loadingScreenTemplate)
        throw std::logic_error("LoadScemeDelayed cannot be used while the loading-screen template is not set");
    Screen screen = createLoadingScreen();
    if (!screen.get()) return nullptr;
    _sceneToLoad = levelName;
    loadingScreen = screen;
    screen.get()->startFadeIn();
    return screen.get();
}

// State 1 means the view is covered and the scene may be replaced; any other state is taken as the
// end of the fade-out and finishes the change.
void Navigator::HandleFadeDone(ILoadingScreen& screen, int fState) {
    if (fState == 1) {
        ILoadingScreen* current = loadingScreen.get();
        if (!current) return;
        // The interface scene waits for the connectivity check with the screen still covering the
        // view; other scenes load straight away.
        if (!canLoadInterface() && _sceneToLoad == INTERFACE_SCENE) {
            NavigationEventSystem::getInstance();
            if (auto* manager = Events::NavigationEventManager::Instance())
                manager->startRoutine(WaitForConnectivityCheck());
            return;
        }
        // The screen receives the running load, so it can stay opaque until the load is done.
        current->startFadeOut(engine::Runtime::current().scenes().loadSceneAsync(_sceneToLoad));
        return;
    }
    screen.RemoveFadeDone(_fadeDoneSubscription);
    _fadeDoneSubscription = 0;
    completeChange();
}

void Navigator::completeChange() {
    markNavigationComplete();
    engine::CrashReporter::setUserMetadata("LOADED_SCENE", currentScene());
    // Cleared before the event goes out, so listeners no longer find the old target pending.
    _sceneToLoad.clear();
    raiseNavigationComplete();
}

engine::Routine Navigator::WaitForConnectivityCheck() {
    while (!canLoadInterface()) co_await engine::EndOfFrame{};
    // Repeats the covered step now that the check is over; the screen is looked up again because
    // it may have gone during the wait.
    if (ILoadingScreen* screen = loadingScreen.get()) HandleFadeDone(*screen, 1);
}

// Changes the stored event in place, so whoever still holds that pointer sees COMPLETE too. A
// LoadLevel call made without any earlier event gets a new one with the target type MAIN.
void Navigator::markNavigationComplete() {
    if (currentNavParam)
        currentNavParam->type = EventType::COMPLETE;
    else
        currentNavParam = std::make_shared<NavigationEventParams>(EventType::COMPLETE, NavigationTargetType::MAIN, "");
}

void Navigator::raiseNavigationComplete() {
    // The scene change reset the event system; listeners of the new scene are on the current one.
    getInstance();
    navigationEventSystem->dispatchNavivigationCompleteEvent(currentNavParam);
}

} // namespace OzaUtils::Interface::Navigation
