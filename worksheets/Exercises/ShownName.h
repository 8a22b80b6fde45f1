#pragma once
// The name and place of the child an ObjectSequence shows: exercises judge answers by names.

#include "OzaUtils/Visual/ObjectSequence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <string>

inline std::string ShownName(const OzaUtils::Visual::ObjectSequence& sequence) {
    const engine::GameObject* shown = sequence.CurrentChild();
    return shown ? shown->name() : std::string();
}

inline engine::Vec3 ShownPosition(const OzaUtils::Visual::ObjectSequence& sequence) {
    const engine::GameObject* shown = sequence.CurrentChild();
    return shown ? shown->transform().position() : sequence.transform().position();
}
