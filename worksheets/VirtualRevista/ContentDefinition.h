#pragma once
// One group of entries of the magazine controller's table-of-contents panel: entry i opens the
// page 2 * i + _pageStartFrom (the controller adds the magazine's front pages).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Button.h"

#include <memory>
#include <string>
#include <vector>

struct ContentDefinition {
    std::string name;
    int _pageStartFrom = 0;
    std::vector<engine::Ref<engine::Button>> _expandedListItems;
    // Shared so the record may be copied while its entries stay wired to one event.
    std::shared_ptr<engine::Event<int>> OnItemClickDelegate = std::make_shared<engine::Event<int>>();

    // Wires the entries; the subscriptions end with owner.
    void Init(const engine::Object& owner);
    void OnItemClick(int index);

    static void describeRecord(engine::RecordMembers<ContentDefinition>& m) {
        m.member("name", &ContentDefinition::name)
            .member("_pageStartFrom", &ContentDefinition::_pageStartFrom)
            .member("_expandedListItems", &ContentDefinition::_expandedListItems);
    }
};
