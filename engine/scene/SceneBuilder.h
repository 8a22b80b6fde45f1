#pragma once
// Turns a scene or template document into detached objects: every object and component is
// made first, then every field is filled, so references may point anywhere in the file.
// Nothing is notified: the Runtime adopts the objects when the caller is ready.
//
//   {"objects": [{"name": "Board", "id": "board", "active": true, "keep": false,
//                 "position": [0, 1, 0], "rotation": 90, "scale": [1, 1],
//                 "components": [{"type": "Blink", "id": "blink", "enabled": true,
//                                 "fields": {"period": 0.25, "target": "board"}}],
//                 "children": [ ... ]}]}
//
// An unknown component type or a malformed value fails the whole build with one error
// naming the file, the object path and the field; an unknown field is a warning.

#include "engine/core/GameObject.h"
#include "engine/scene/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SceneBuildResult {
    bool ok = false;
    std::string error;
    // Every object made, parents before their children.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
};

class SceneBuilder {
public:
    // Resolves {"instance": id} references to live objects outside the document (clones).
    using InstanceLookup = std::function<Object*(int instanceId)>;

    static SceneBuildResult build(const Json& document, const std::string& label, InstanceLookup lookup = {});
};

} // namespace engine
