#pragma once
// A named node of the scene: a transform, an active flag and components in the order they
// were added. Objects made with `new GameObject` or by the scene builder are detached until
// the Runtime adopts them; GameObject::create makes one that is live at once.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Runtime;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates a live object in the current Runtime.
    static GameObject* create(std::string name, Transform* parent = nullptr);
    // The first active object whose name, or path from a root ("A/B/C"), matches.
    static GameObject* find(std::string_view nameOrPath);

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    // Names from the root down, separated by "/".
    std::string path() const;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void setActive(bool active);

    // Survives scene changes; must be called on a root object.
    void dontDestroyOnLoad();
    bool keptAcrossScenes() const { return _kept; }
    bool isLive() const { return _runtime != nullptr; }

    template <class T, class... Args>
        requires std::is_base_of_v<Component, T>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (auto& c : _components)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (auto& c : _components)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : _transform.children())
            if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;

    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (T* c : getComponents<T>()) found.push_back(c);
        for (Transform* child : _transform.children())
            child->gameObject().collectInChildren(found, includeInactive);
    }

    void onHierarchyActivationMayHaveChanged(bool wasActive);
    void refreshActivation();

    std::string _name;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    Runtime* _runtime = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _kept = false;
};

} // namespace engine
