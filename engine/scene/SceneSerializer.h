#pragma once
// Writes a live object tree back into the scene-file form. References inside the tree become
// file ids; references to objects outside it become {"instance": id} so a clone keeps
// pointing at the same outside objects. Only serialized fields are written.

#include "engine/scene/FieldCodec.h"

namespace engine {

class GameObject;

class SceneSerializer {
public:
    static Json serialize(const GameObject& root);
};

} // namespace engine
