/*
 * Turns the number-named children of a chapter screen into lesson and game elements in one pass
 * during Awake. Children are collected with their numbers, sorted, and then given an Element with
 * a kind and an ID by their position in that order.
 */
#include "OzaUtils/Interface/InterfacePlayList/CapButtonResolver.h"

#include "OzaUtils/Interface/CapitolInterface/Element.h"
#include "OzaUtils/Interface/InterfacePlayList/InterfaceActionNameParser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace OzaUtils::Interface::InterfacePlayList {

void CapButtonResolver::Awake() {
    std::vector<std::pair<int, engine::GameObject*>> numbered;
    for (engine::Transform* child : transform().children())
        if (auto number = InterfaceActionNameParser::readInteger(child->gameObject().name()))
            numbered.emplace_back(*number, &child->gameObject());
    engine::destroy(this);

    // A stable sort keeps the child order for equal numbers, such as "1" and "01".
    std::stable_sort(numbered.begin(), numbered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string names;
    for (auto& [number, child] : numbered) names += (names.empty() ? "" : ",") + child->name();
    engine::Log::info("Chapter element buttons: " + names);

    // A lesson and the game after it share n, so three children give lesson 1, game 1, lesson 2.
    int n = 1;
    for (size_t i = 0; i < numbered.size(); ++i) {
        auto* element = numbered[i].second->addComponent<CapitolInterface::Element>();
        element->ElementID = n;
        if (i % 2 == 0) {
            element->type = CapElementType::LESSON;
        } else {
            element->type = CapElementType::GAME;
            ++n;
        }
    }
}

} // namespace OzaUtils::Interface::InterfacePlayList
