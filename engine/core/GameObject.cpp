/*
 * Builds scene nodes and keeps their activation consistent down the tree. Each object has its own
 * flag and a cached hierarchy flag; setActive() changes the first, then updates the second from
 * parent to child, notifying components through the Runtime where the result changed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children of a detached tree are owned elsewhere; only unlink them.
    for (Transform* child : _transform._children) child->_parent = nullptr;
    _transform.detachFromParent();
}

GameObject* GameObject::create(std::string name, Transform* parent) {
    return Runtime::current().createObject(std::move(name), parent);
}

GameObject* GameObject::find(std::string_view nameOrPath) { return Runtime::current().find(nameOrPath); }

std::string GameObject::path() const {
    std::string p = _name;
    // Climbs to the root, putting each name in front: "C", "B/C", "A/B/C".
    for (const Transform* t = _transform.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

void GameObject::setActive(bool active) {
    if (_activeSelf == active) return;
    bool was = _activeInHierarchy;
    _activeSelf = active;
    onHierarchyActivationMayHaveChanged(was);
}

void GameObject::refreshActivation() {
    bool active = _activeSelf;
    // Reads the ancestors' own flags, not their cached ones, and notifies nobody.
    for (const Transform* t = _transform.parent(); t && active; t = t->parent()) active = t->gameObject()._activeSelf;
    _activeInHierarchy = active;
}

void GameObject::onHierarchyActivationMayHaveChanged(bool wasActive) {
    const Transform* parent = _transform.parent();
    // Relies on the parent's cached flag, so parents must be updated before their children.
    bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (now == wasActive || isDestroyed()) {
        _activeInHierarchy = now;
        return;
    }
    // Set before notifying, so startRoutine() called from a notification sees the new state.
    _activeInHierarchy = now;
    if (_runtime) {
        // Indexed with a fresh size each time, because a notification may add components and move
        // the vector.
        for (size_t j = 0; j < _components.size(); ++j) {
            Component* c = _components[j].get();
            if (c->isDestroyed()) continue;
            if (now) {
                _runtime->activate(*c);
            } else {
                _runtime->deactivate(*c);
                _runtime->_routines.stopAll(*c);
            }
            // The nested change has already handled components and children; going on would send
            // outdated notifications.
            if (_activeInHierarchy != now) return;  // a notification changed it again
        }
    }
    // A copy, since notifications may alter the child list.
    auto children = _transform.children();
    for (Transform* child : children) {
        GameObject& go = child->gameObject();
        // A child switched off by itself stays inactive, so its subtree is left alone.
        go.onHierarchyActivationMayHaveChanged(go._activeInHierarchy);
    }
}

void GameObject::dontDestroyOnLoad() {
    if (_transform.parent()) {
        Log::warning("DontDestroyOnLoad only works for root objects: '" + path() + "' is moved to the root");
        _transform.setParent(nullptr);
    }
    _kept = true;
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    if (isDestroyed()) throw std::logic_error("GameObject::addComponent: the object has been destroyed");
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    // The owner is set first because notifications may use it. On a detached or inactive object,
    // nothing is activated here.
    if (_runtime && _activeInHierarchy) _runtime->activate(*raw);
    return raw;
}

} // namespace engine
