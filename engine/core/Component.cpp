/*
 * Passes a component's requests on to the Runtime that its game object belongs to. Enabling leads
 * to activation there, routines go to its scheduler, and named calls are looked up in
 * ComponentRegistry and queued in DelayedCalls. Without a live object, stopping, cancelling and
 * querying quietly do nothing, while starting a routine or a registered call throws.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name(); }

std::string Component::typeName() const {
    if (const TypeInfo* info = ComponentRegistry::instance().find(typeid(*this))) return info->name;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : typeid(*this).name();
}

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Runtime* runtime = _gameObject ? _gameObject->_runtime : nullptr;
    // The flag is already stored, so a detached component keeps the setting although nobody is
    // notified.
    if (!runtime || isDestroyed()) return;
    // Enabling under an inactive object only records the flag; disabling is passed on whatever the
    // hierarchy's state.
    if (enabled && _gameObject->activeInHierarchy()) runtime->activate(*this);
    else if (!enabled) runtime->deactivate(*this);
}

// Reads _enableNotified, not _enabled, so setting the flag under an inactive object does not make
// this true.
bool Component::isActiveAndEnabled() const { return _enableNotified && !isDestroyed(); }

RoutineHandle Component::startRoutine(Routine routine) {
    if (!_gameObject || !_gameObject->_runtime)
        throw std::logic_error("Component::startRoutine: the component is not on a live object");
    // An inactive object is logged and yields an empty handle, whereas a missing Runtime throws.
    // The component's own enabled flag is not checked here.
    if (!_gameObject->activeInHierarchy()) {
        Log::error("Coroutine couldn't be started because the game object '" + _gameObject->name() + "' is inactive!");
        return {};
    }
    return _gameObject->_runtime->routines().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (_gameObject && _gameObject->_runtime) _gameObject->_runtime->routines().stop(handle);
}

void Component::stopAllRoutines() {
    if (_gameObject && _gameObject->_runtime) _gameObject->_runtime->routines().stopAll(*this);
}

void Component::invoke(std::string_view operation, double delaySeconds) {
    // A repeat of 0 makes DelayedCalls drop the call after one run.
    invokeRepeating(operation, delaySeconds, 0);
}

void Component::invokeRepeating(std::string_view operation, double delaySeconds, double repeatSeconds) {
    const TypeInfo* info = ComponentRegistry::instance().find(typeid(*this));
    // An unregistered type and an unknown operation both end as null and share the error below.
    // This check comes first, so a bad name on a component that is not live logs instead of
    // throwing.
    const MethodInfo* method = info ? info->findMethod(operation) : nullptr;
    if (!method) {
        Log::error("Trying to Invoke method: " + typeName() + "." + std::string(operation) + " couldn't be called.");
        return;
    }
    if (!_gameObject || !_gameObject->_runtime) throw std::logic_error("Component::invoke: the component is not live");
    auto call = method->call;
    // The lambda holds a plain this and does not keep the component alive; DelayedCalls::run()
    // checks the owner's Ref before calling it.
    _gameObject->_runtime->delayedCalls().schedule(*this, std::string(operation), [this, call] { call(*this); },
                                                   delaySeconds, repeatSeconds);
}

void Component::cancelInvoke(std::string_view operation) {
    if (_gameObject && _gameObject->_runtime) _gameObject->_runtime->delayedCalls().cancel(*this, operation);
}

void Component::cancelInvoke() {
    if (_gameObject && _gameObject->_runtime) _gameObject->_runtime->delayedCalls().cancelAll(*this);
}

bool Component::isInvoking(std::string_view operation) const {
    return _gameObject && _gameObject->_runtime && _gameObject->_runtime->delayedCalls().isPending(*this, operation);
}

} // namespace engine
