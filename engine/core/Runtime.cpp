/*
 * Owns the live objects and moves them through their life: creation, activation, per-frame
 * notifications and destruction. A frame advances the clock, runs pending starts, then the fixed
 * steps, Update, routines, delayed calls, LateUpdate and rendering, with destruction near the end.
 * Destroying only marks an object and empties its handles; the memory is released by a later
 * compaction, so loops and raw pointers stay usable while handlers create and destroy things.
 * Exceptions from component notifications are logged and do not stop the frame.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace engine {
namespace {

Runtime* g_current = nullptr;

std::vector<std::function<void()>>& beforeFirstSceneHooks() {
    // Function-local, so a hook added by a static initializer in another source file finds the
    // list already constructed.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void reportException(Component& c, std::string_view what, std::exception_ptr error) {
    Log::exception(std::string(what) + " of '" + c.gameObject().path() + "' (" + c.typeName() + ")", error);
}

template <class F>
void callGuarded(Component& c, std::string_view what, F&& f) {
    try {
        f();
    } catch (...) {
        reportException(c, what, std::current_exception());
    }
}

} // namespace

namespace detail {
void reportHandlerException(const Object* owner, std::exception_ptr error) {
    std::string where = "an event handler";
    // A null owner fails both casts and leaves the general wording.
    if (auto* c = dynamic_cast<const Component*>(owner)) where += " of '" + c->gameObject().path() + "'";
    else if (auto* go = dynamic_cast<const GameObject*>(owner)) where += " of '" + go->path() + "'";
    Log::exception(where, error);
}
} // namespace detail

// The Runtime that was current before is remembered and becomes current again when this one is
// destroyed. The clock is static, so it restarts from zero here.
Runtime::Runtime() : _scenes(std::make_unique<SceneManager>(*this)), _previous(g_current) {
    g_current = this;
    Time::reset();
}

Runtime::~Runtime() {
    // Runs while this Runtime is still current, because OnDestroy handlers may call current().
    // Objects are then freed before the systems they may use.
    shutdown();
    _objects.clear();
    _systems.clear();
    g_current = _previous;
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("No engine Runtime is running");
    return *g_current;
}

Runtime* Runtime::currentOrNull() { return g_current; }

void Runtime::addBeforeFirstSceneHook(std::function<void()> hook) {
    beforeFirstSceneHooks().push_back(std::move(hook));
}

void Runtime::runBeforeFirstSceneHooks() {
    for (auto& hook : beforeFirstSceneHooks()) {
        try {
            hook();
        } catch (...) {
            Log::exception("a start-up hook", std::current_exception());
        }
    }
}

void Runtime::addSystem(std::shared_ptr<System> system) { _systems.push_back(std::move(system)); }

void Runtime::runFrame(double unscaledDelta) {
    Time::beginFrame(unscaledDelta);
    MainThreadQueue::instance().drain();
    for (auto& s : _systems) s->frameStart();
    runPendingStarts();

    // Game time left over from a frame is carried on. With a step of 0.02, a frame of 0.05 runs
    // two steps and keeps 0.01; the next such frame reaches 0.06 and runs three.
    _fixedAccumulator += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    // The small tolerance lets a step run when rounding leaves the sum just short of it.
    while (_fixedAccumulator + 1e-9 >= step) {
        _fixedAccumulator -= step;
        Time::_inFixedStep = true;
        dispatch(&Component::FixedUpdate, "FixedUpdate");
        for (auto& s : _systems) s->fixedStep();
        Time::_inFixedStep = false;
    }

    dispatch(&Component::Update, "Update");
    _routines.resumeFrame();
    _delayedCalls.run();
    for (auto& s : _systems) s->afterUpdate();
    dispatch(&Component::LateUpdate, "LateUpdate");
    for (auto& s : _systems) s->render();
    _routines.resumeEndOfFrame();
    // Comes after rendering and the end-of-frame routines, so an object destroyed during Update is
    // still there for both.
    runDeferredDestroys();
    for (auto& s : _systems) s->frameEnd();
    _scenes->completePendingLoad();
    compact();
}

void Runtime::dispatch(void (Component::*notification)(), const char* what) {
    // Objects created by a handler lie beyond this count and wait for the next pass. Indexes are
    // used because adding an object may reallocate the list.
    const size_t count = _objects.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* go = _objects[i].get();
        if (!go->_activeInHierarchy || go->isDestroyed()) continue;
        const size_t components = go->_components.size();
        for (size_t j = 0; j < components; ++j) {
            Component* c = go->_components[j].get();
            // Tests whether OnEnable was delivered, not the enabled flag, so no update reaches a
            // component before its OnEnable and Start.
            if (!c->_started || !c->_enableNotified || c->isDestroyed()) continue;
            try {
                (c->*notification)();
            } catch (...) {
                reportException(*c, what, std::current_exception());
            }
            // The handler may have deactivated or destroyed its own object; the remaining
            // components are then skipped.
            if (!go->_activeInHierarchy || go->isDestroyed()) break;
        }
    }
}

void Runtime::queueStart(Component& c) {
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _startQueue.emplace_back(&c);
}

void Runtime::runPendingStarts() {
    // Start may create objects whose own Start must still come before their first Update.
    for (int round = 0; round < 64 && !_startQueue.empty(); ++round) {
        // Swapping gives this round a list of its own, while components queued by a Start go into
        // the next round. After 64 rounds the rest waits for the next frame.
        std::vector<Ref<Component>> queue;
        queue.swap(_startQueue);
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            c->_startQueued = false;
            // A component disabled since it was queued is dropped here; enabling it again queues
            // it anew, because the queued mark was cleared above.
            if (c->_started || !c->_enableNotified) continue;
            // Set before the call, so a Start that throws is not repeated.
            c->_started = true;
            callGuarded(*c, "Start", [c] { c->Start(); });
        }
    }
}

// Awake runs once, even for a disabled component; OnEnable follows only when component and object
// are both active, and Start is queued for later. Each flag is set before its callback, so a
// nested call cannot deliver it twice.
void Runtime::activate(Component& c) {
    if (!c._awoken) {
        c._awoken = true;
        callGuarded(c, "Awake", [&c] { c.Awake(); });
        if (c.isDestroyed()) return;
    }
    if (c._enabled && !c._enableNotified && c.gameObject()._activeInHierarchy) {
        c._enableNotified = true;
        callGuarded(c, "OnEnable", [&c] { c.OnEnable(); });
        if (!c.isDestroyed()) queueStart(c);
    }
}

void Runtime::deactivate(Component& c) {
    // OnDisable is delivered only to match an earlier OnEnable.
    if (!c._enableNotified) return;
    c._enableNotified = false;
    callGuarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

GameObject* Runtime::createObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    if (parent) raw->_transform.setParent(parent, false);
    register_(std::move(go));
    raw->refreshActivation();
    return raw;
}

void Runtime::register_(std::unique_ptr<GameObject> go) {
    go->_runtime = this;
    _objects.push_back(std::move(go));
}

void Runtime::adopt(std::vector<std::unique_ptr<GameObject>> objects) {
    std::vector<GameObject*> adopted;
    adopted.reserve(objects.size());
    for (auto& go : objects) {
        adopted.push_back(go.get());
        register_(std::move(go));
    }
    // Every object is registered before the first is activated, so handlers meet a complete list.
    for (GameObject* go : adopted) go->refreshActivation();
    for (GameObject* go : adopted) {
        if (go->isDestroyed() || !go->_activeInHierarchy) continue;
        // The size is read again each time because Awake may add components; activating one twice
        // does nothing, thanks to its flags.
        for (size_t j = 0; j < go->_components.size(); ++j) {
            Component* c = go->_components[j].get();
            if (!c->isDestroyed()) activate(*c);
        }
    }
}

// Scans in list order and returns the first active match. A slash anywhere in the text makes it
// compare whole paths.
GameObject* Runtime::find(std::string_view nameOrPath) const {
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (auto& go : _objects) {
        if (go->isDestroyed() || !go->_activeInHierarchy) continue;
        if (isPath ? go->path() == nameOrPath : go->name() == nameOrPath) return go.get();
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::rootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : _objects)
        if (!go->isDestroyed() && !go->_transform.parent()) roots.push_back(go.get());
    return roots;
}

int Runtime::liveObjectCount() const {
    return static_cast<int>(std::count_if(_objects.begin(), _objects.end(), [](auto& go) { return !go->isDestroyed(); }));
}

void Runtime::destroy(Object& target, double delay) {
    // A negative delay counts as 0. Asked at game time 2.0 with delay 0.5, the target goes at the
    // end of the first frame whose time reaches 2.5; a time scale of 0 holds it back.
    _deferredDestroys.push_back({&target, Time::time() + std::max(0.0, delay)});
}

void Runtime::destroyImmediate(Object& target) {
    if (target.isDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(&target)) destroyObject(*go);
    else if (auto* c = dynamic_cast<Component*>(&target)) destroyComponent(*c);
}

void Runtime::destroyComponent(Component& c) {
    if (c.isDestroyed()) return;
    GameObject& go = c.gameObject();
    // Objects that never went live get no notifications. For live ones OnDisable comes first and
    // OnDestroy last, both before the mark, so handles to the component still work inside them.
    if (go._runtime) {
        deactivate(c);
        _routines.stopAll(c);
        _delayedCalls.cancelAll(c);
        if (c._awoken) callGuarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    c.markDestroyed();
    _needsCompaction = true;
}

void Runtime::destroyObject(GameObject& go) {
    if (go.isDestroyed()) return;
    for (size_t j = 0; j < go._components.size(); ++j) destroyComponent(*go._components[j]);
    // A copy, because each child detaches itself from its parent as it is destroyed.
    auto children = go._transform.children();
    for (Transform* child : children) destroyObject(child->gameObject());
    go._transform.detachFromParent();
    go.markDestroyed();
    _needsCompaction = true;
}

void Runtime::runDeferredDestroys() {
    if (_deferredDestroys.empty()) return;
    const double now = Time::time();
    // Targets are collected first and destroyed after the erase, since OnDestroy may add to the
    // same list. Such additions wait for a later frame. A target listed twice is harmless: its
    // memory is still held and the second destroy returns early.
    std::vector<Object*> due;
    std::erase_if(_deferredDestroys, [&](DeferredDestroy& d) {
        Object* target = d.target.get();
        if (!target) return true;
        if (d.due > now) return false;
        due.push_back(target);
        return true;
    });
    for (Object* target : due) destroyImmediate(*target);
}

void Runtime::compact() {
    if (!_needsCompaction) return;
    _needsCompaction = false;
    for (auto& go : _objects)
        std::erase_if(go->_components, [](auto& c) { return c->isDestroyed(); });
    std::erase_if(_objects, [](auto& go) { return go->isDestroyed(); });
}

void Runtime::replaceScene(std::string name, std::vector<std::unique_ptr<GameObject>> objects) {
    // Only roots are asked whether they are kept, so children share the fate of their root.
    for (GameObject* root : rootObjects())
        if (!root->_kept) destroyObject(*root);
    for (auto& s : _systems) s->sceneUnloaded();
    _activeScene = std::move(name);
    adopt(std::move(objects));
}

void Runtime::shutdown() {
    // The destructor calls this too, so an earlier explicit shutdown must not be repeated.
    if (_shutDown) return;
    _shutDown = true;
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject* go = _objects[i].get();
        if (go->isDestroyed()) continue;
        for (size_t j = 0; j < go->_components.size(); ++j) {
            Component* c = go->_components[j].get();
            if (!c->isDestroyed() && c->_awoken)
                callGuarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
        }
    }
    for (auto& s : _systems) s->shutdown();
    // Objects kept across scenes are destroyed here as well.
    for (GameObject* root : rootObjects()) destroyObject(*root);
    compact();
}

void destroy(Object* target, double delay) {
    if (target) Runtime::current().destroy(*target, delay);
}

void destroyImmediate(Object* target) {
    if (target) Runtime::current().destroyImmediate(*target);
}

} // namespace engine
