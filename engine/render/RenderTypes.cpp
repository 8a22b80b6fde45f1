/*
 * Registers the loaders for pictures, sprites, atlases and fonts with the resource system, then
 * adds the rendering components to the shared component registry. Each component gets a string key
 * there, spelled exactly like its C++ type.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void registerRenderTypes() {
    registerTextureLoader();
    registerSpriteLoader();
    registerSpriteAtlasLoader();
    registerFontLoader();
    auto& registry = ComponentRegistry::instance();
    registry.add<Camera>("Camera");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<TextMesh>("TextMesh");
}

} // namespace engine
