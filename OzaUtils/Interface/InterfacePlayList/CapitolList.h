#pragma once
// One chapter as authored in the product configuration: its actions in order.

#include "OzaUtils/Interface/InterfacePlayList/InterfaceAction.h"

#include <cstddef>
#include <vector>

namespace OzaUtils::Interface::InterfacePlayList {

class CapitolList {
public:
    CapitolList() = default;
    explicit CapitolList(std::size_t size) : elements(size) {}

    InterfaceAction& operator[](std::size_t index) { return elements.at(index); }
    const InterfaceAction& operator[](std::size_t index) const { return elements.at(index); }
    std::size_t length() const { return elements.size(); }

    // New records with the same type, target and subtype.
    CapitolList Clone() const;

    std::vector<InterfaceAction> elements;

    static void describeRecord(engine::RecordMembers<CapitolList>& m) { m.member("elements", &CapitolList::elements); }
};

} // namespace OzaUtils::Interface::InterfacePlayList
