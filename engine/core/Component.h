#pragma once
// Behaviour attached to a GameObject.
//
// Lifecycle, in the order the Runtime calls it:
//   Awake        once, when the component first exists on an object that is active in the hierarchy
//                (on adding, on scene load after every field is set, or on the object's first activation);
//                called even when the component itself is disabled.
//   OnEnable     each time it becomes active and enabled (right after Awake the first time).
//   Start        once, before the first Update in which it is active and enabled.
//   FixedUpdate  every fixed step; several per frame when the frame is long, none when it is short.
//   Update       once per frame.
//   LateUpdate   once per frame, after every Update, routine and delayed call.
//   OnDisable    each time it stops being active and enabled (also just before OnDestroy).
//   OnDestroy    once, when it or its object is destroyed, if Awake ran.
//   OnApplicationQuit  once, to every live component, before the application's objects are destroyed.
// A frame runs: main-thread tasks, system frame start (input), Start of new components,
// FixedUpdate xN (each followed by the systems' fixed step), Update, routines, delayed calls,
// systems after update (tweens, particles), LateUpdate, systems render, end-of-frame routines,
// end-of-frame destroys. An exception thrown by any of these is logged with the object's name
// and the frame goes on.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    // The registered type name, or the C++ type name when the type is not registered.
    std::string typeName() const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines run until they finish, are stopped, or the object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Delayed and repeated calls of an operation registered by name with the component's type.
    void invoke(std::string_view operation, double delaySeconds);
    void invokeRepeating(std::string_view operation, double delaySeconds, double repeatSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableNotified = false;
    bool _started = false;
    bool _startQueued = false;
    int _routineCount = 0;
};

} // namespace engine
