#pragma once
// Numbers the element buttons of a chapter screen once, when created: the children whose
// names read as whole numbers, in the order of those numbers, alternate lesson and game
// elements (children 1, 2, 3, 4 become lesson 1, game 1, lesson 2, game 2).

#include "engine/core/Component.h"

namespace OzaUtils::Interface::InterfacePlayList {

class CapButtonResolver : public engine::Component {
public:
    void Awake() override;
};

} // namespace OzaUtils::Interface::InterfacePlayList
