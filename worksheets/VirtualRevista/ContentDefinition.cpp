#include "worksheets/VirtualRevista/ContentDefinition.h"

#include "engine/core/Log.h"

namespace {

void raiseItem(engine::Event<int>& delegate, int pageStartFrom, int index) {
    engine::Log::info("Index: " + std::to_string(index));
    delegate.raise(index + pageStartFrom);
}

} // namespace

void ContentDefinition::Init(const engine::Object& owner) {
    for (size_t i = 0; i < _expandedListItems.size(); ++i) {
        if (!_expandedListItems[i]) continue;
        // The record may be copied or moved: the entry keeps what it needs, not the record.
        _expandedListItems[i]->onClick.subscribe(
            [delegate = OnItemClickDelegate, start = _pageStartFrom, index = 2 * static_cast<int>(i)] {
                raiseItem(*delegate, start, index);
            },
            owner);
    }
}

void ContentDefinition::OnItemClick(int index) { raiseItem(*OnItemClickDelegate, _pageStartFrom, index); }
