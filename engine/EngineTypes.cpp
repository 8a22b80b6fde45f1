#include "engine/EngineTypes.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneTemplate.h"

namespace engine {

void registerEngineTypes() {
    registerTextAssetLoader();
    registerSceneTemplateLoader();
}

} // namespace engine
