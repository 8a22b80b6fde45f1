#pragma once
// Registers the rendering components and the picture, sprite, atlas and font loaders.

namespace engine {

void registerRenderTypes();

} // namespace engine
