#pragma once
// What each collider's object offers the pointer (its mouse-event components, its first
// renderer and that renderer's layer number), remembered between frames: the pointer ranks
// every hit under it each frame, and looking these up means a dynamic_cast per component.
//
// An entry stays right without notifications: components are only ever appended to an object,
// with a fresh instance id, so an addition changes the id of the object's last component; a
// destroyed component found earlier reads as gone through its weak handle; destroying any
// other component cannot change which one comes first.

#include "OzaUtils/Events/IMouseEventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingPlace.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace OzaUtils::Events {

class PointerTargetCache {
public:
    struct Receiver {
        engine::Component* component;
        IMouseEventSystem* events;
    };
    struct Target {
        // The first of the receivers: the one that stands for the object (hover, ranking).
        IMouseEventSystem* mouseEvent = nullptr;
        // Every mouse-event component of the object, in order.
        std::vector<Receiver> receivers;
        const engine::SortingPlace* renderer = nullptr;
        // The renderer's layer number; the sorting-layer name rule's exception when it has none.
        int layerNumber();

    private:
        friend class PointerTargetCache;
        std::string _layerName;
        std::optional<int> _layer;
    };

    // The reference stays valid while the collider lives.
    Target& lookup(engine::Collider2D& collider);
    std::size_t size() const { return _entries.size(); }

private:
    struct Entry {
        engine::Ref<engine::Collider2D> collider;
        int lastComponentId = 0;
        std::vector<engine::Ref<engine::Component>> receiverComponents;
        engine::Ref<engine::Component> rendererComponent;
        Target target;
    };

    static bool stillRight(const Entry& entry, const engine::Collider2D& collider);
    static void fill(Entry& entry, engine::Collider2D& collider);
    void pruneGone();

    std::unordered_map<const engine::Collider2D*, Entry> _entries;
    std::size_t _pruneAbove = 256;
};

} // namespace OzaUtils::Events
