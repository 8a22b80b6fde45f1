/*
 * Keeps, for each collider, the receivers and the renderer found on its object. A lookup finds or
 * makes the entry, lets stillRight test it and has fill rebuild it in place when it is out of
 * date. Layer numbers are worked out later, when layerNumber is first asked.
 */
#include "OzaUtils/Events/PointerTargetCache.h"

#include "OzaUtils/Events/MouseEventProccessor.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace OzaUtils::Events {
namespace {

int lastComponentId(const engine::GameObject& object) {
    const auto& components = object.components();
    return components.empty() ? 0 : components.back()->instanceId();
}

} // namespace

// Needs a renderer; compareKeys checks for one first. The name is compared on every call so that a
// changed sorting layer is noticed, and "Default" gives -1, below any parsed number.
int PointerTargetCache::Target::layerNumber() {
    const std::string& name = renderer->sortingLayerName();
    if (!_layer || name != _layerName) {
        // A bad name throws again on every read, as it would without the cache.
        _layer.reset();
        _layer = name == "Default" ? -1 : MouseEventProccessor::getIntFromEnd(name);
        _layerName = name;
    }
    return *_layer;
}

PointerTargetCache::Target& PointerTargetCache::lookup(engine::Collider2D& collider) {
    auto [it, added] = _entries.try_emplace(&collider);
    Entry& entry = it->second;
    if (added || !stillRight(entry, collider)) fill(entry, collider);
    // The 257th entry triggers the first pruning; if 200 survive, the next waits until there are
    // more than 400. The entry just filled has a live collider, so the reference returned below
    // survives.
    if (added && _entries.size() > _pruneAbove) {
        // Colliders come and go within a scene; forget the gone ones now and then.
        pruneGone();
        _pruneAbove = std::max<std::size_t>(256, _entries.size() * 2);
    }
    return entry.target;
}

bool PointerTargetCache::stillRight(const Entry& entry, const engine::Collider2D& collider) {
    // The same address may be a new collider after the old one was freed.
    if (entry.collider.get() != &collider) return false;
    if (entry.lastComponentId != lastComponentId(collider.gameObject())) return false;
    // The plain renderer pointer cannot show that its component has gone; the handle beside it
    // can.
    if (entry.target.renderer && !entry.rendererComponent) return false;
    return std::all_of(entry.receiverComponents.begin(), entry.receiverComponents.end(),
                       [](const engine::Ref<engine::Component>& c) { return static_cast<bool>(c); });
}

void PointerTargetCache::fill(Entry& entry, engine::Collider2D& collider) {
    const engine::GameObject& object = collider.gameObject();
    // Starting from an empty entry also drops the remembered layer number, which may belong to
    // another renderer.
    entry = Entry{};
    entry.collider = &collider;
    entry.lastComponentId = lastComponentId(object);
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        if (auto* m = dynamic_cast<IMouseEventSystem*>(c.get())) {
            entry.target.receivers.push_back({c.get(), m});
            entry.receiverComponents.emplace_back(c.get());
        }
        if (!entry.target.renderer)
            if (auto* r = dynamic_cast<const engine::SortingPlace*>(c.get())) {
                entry.target.renderer = r;
                entry.rendererComponent = c.get();
            }
    }
    if (!entry.target.receivers.empty()) entry.target.mouseEvent = entry.target.receivers.front().events;
}

void PointerTargetCache::pruneGone() {
    std::erase_if(_entries, [](const auto& item) { return !item.second.collider; });
}

} // namespace OzaUtils::Events
