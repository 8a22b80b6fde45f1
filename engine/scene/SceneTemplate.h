#pragma once
// An object tree kept as a document, instantiated at run time (".template.json" files among
// the resources, same form as a scene file).

#include "engine/resources/Asset.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class SceneTemplate : public Asset {
public:
    explicit SceneTemplate(Json document) : _document(std::move(document)) {}
    const Json& document() const { return _document; }

private:
    Json _document;
};

void registerSceneTemplateLoader();

} // namespace engine
