#pragma once
// Where a renderer sits in the drawing order: a sorting layer by name and an order in it.
// Shared by sprite, line and text renderers.

#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

#include <string>

namespace engine {

class SortingPlace {
public:
    const std::string& sortingLayerName() const { return _layerName; }
    void setSortingLayerName(std::string name) {
        _layerName = std::move(name);
        _generation = -1;
    }
    int sortingOrder() const { return _order; }
    void setSortingOrder(int order) { _order = order; }

    // The layer's place, looked up again only when the name or the list changed.
    int layerIndex() const {
        if (_generation != SortingLayers::generation()) {
            _layerIndex = SortingLayers::indexOf(_layerName);
            _generation = SortingLayers::generation();
        }
        return _layerIndex;
    }
    SortKey key(std::uint32_t serial, std::uint32_t sub = 0) const { return {false, layerIndex(), _order, serial, sub}; }

protected:
    std::string _layerName = "Default";
    int _order = 0;

private:
    mutable int _layerIndex = 0;
    mutable int _generation = -1;
};

} // namespace engine
