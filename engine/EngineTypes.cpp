/*
 * Registers the text and scene-template loaders, then the types for audio and video, physics,
 * particles, rendering and UI, through one registration function per area.
 */
#include "engine/EngineTypes.h"

#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/ui/UITypes.h"
#include "engine/video/AudioVideoTypes.h"

namespace engine {

void registerEngineTypes() {
    registerTextAssetLoader();
    registerSceneTemplateLoader();
    registerAudioVideoTypes();
    registerPhysicsTypes();
    registerParticleTypes();
    registerRenderTypes();
    registerUITypes();
}

} // namespace engine
