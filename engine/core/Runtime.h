#pragma once
// The engine's main loop and the owner of every live object. One Runtime at a time is
// current; the app, the script driver and each test make their own.

#include "engine/core/DelayedCalls.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/System.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class SceneManager;
class Transform;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Throws std::logic_error when no Runtime exists.
    static Runtime& current();
    static Runtime* currentOrNull();

    // Run once, before the first scene loads (start-up code that must precede every scene).
    static void addBeforeFirstSceneHook(std::function<void()> hook);
    void runBeforeFirstSceneHooks();

    // One frame of unscaledDelta seconds (the Time class clamps overly long frames).
    void runFrame(double unscaledDelta);

    void requestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    // Application quit notifications, then every object is destroyed. Runs once.
    void shutdown();

    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Makes detached objects live (parents may be among them): creation notifications in order.
    void adopt(std::vector<std::unique_ptr<GameObject>> objects);
    GameObject* find(std::string_view nameOrPath) const;
    std::vector<GameObject*> rootObjects() const;
    int liveObjectCount() const;

    // At the end of this frame, or after delay seconds of game time.
    void destroy(Object& target, double delay = 0);
    void destroyImmediate(Object& target);

    // Destroys every object not kept across scenes, then makes the new scene's objects live.
    void replaceScene(std::string name, std::vector<std::unique_ptr<GameObject>> objects);
    const std::string& activeSceneName() const { return _activeScene; }

    RoutineScheduler& routines() { return _routines; }
    DelayedCalls& delayedCalls() { return _delayedCalls; }
    SceneManager& scenes() { return *_scenes; }

    void addSystem(std::shared_ptr<System> system);
    template <class T>
    T* system() const {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;

    void activate(Component& c);
    void deactivate(Component& c);
    void destroyObject(GameObject& go);
    void destroyComponent(Component& c);
    void queueStart(Component& c);
    void runPendingStarts();
    void dispatch(void (Component::*notification)(), const char* what);
    void runDeferredDestroys();
    void compact();
    void register_(std::unique_ptr<GameObject> go);

    struct DeferredDestroy {
        Ref<Object> target;
        double due;
    };

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Ref<Component>> _startQueue;
    std::vector<DeferredDestroy> _deferredDestroys;
    std::vector<std::shared_ptr<System>> _systems;
    RoutineScheduler _routines;
    DelayedCalls _delayedCalls;
    std::unique_ptr<SceneManager> _scenes;
    std::string _activeScene;
    double _fixedAccumulator = 0;
    bool _needsCompaction = false;
    bool _quitRequested = false;
    bool _shutDown = false;
    Runtime* _previous = nullptr;
};

// Shorthands for the current Runtime.
void destroy(Object* target, double delay = 0);
void destroyImmediate(Object* target);

} // namespace engine
