#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void registerRenderTypes() {
    registerTextureLoader();
    registerSpriteLoader();
    auto& registry = ComponentRegistry::instance();
    registry.add<Camera>("Camera");
    registry.add<SpriteRenderer>("SpriteRenderer");
}

} // namespace engine
