#pragma once
// Shows a video player's pictures like a sprite: fitted into a world rectangle around the
// object (times its scale) or into the main camera's view, keeping the picture's shape,
// multiplied with the surface's colour tint, in a sorting layer and order. The picture goes
// into the texture once per drawn frame, and only when the player has a new one.
// Upright: the object's turn is not applied.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingPlace.h"
#include "engine/render/Texture.h"
#include "engine/render/Tinted.h"
#include "engine/scene/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

class VideoPlayer;
class VideoSurface;

class VideoDisplay : public Component, public Drawable, public Tinted, public SortingPlace {
public:
    // Null: the player on the same object.
    Ref<VideoPlayer> player;
    // World units the picture is fitted into, centred on the object.
    Vec2 size{16.0f, 9.0f};
    // Fit into the main camera's view instead of `size`.
    bool fitToCamera = false;

    // The player's surface tint (white without a player).
    Color color() const override;
    void setColor(Color color) override;

    // The picture's world rectangle in the main camera's view; none before the first picture.
    std::optional<Rect> worldBounds() const override;
    void submit(DrawList& list, const CameraView& view) override;

    // What was last uploaded; null before the first picture.
    const std::shared_ptr<Texture>& texture() const { return _texture; }

    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeInfoBuilder<VideoDisplay>& t) {
        t.field("player", &VideoDisplay::player)
            .field("size", &VideoDisplay::size)
            .field("fitToCamera", &VideoDisplay::fitToCamera)
            .field("sortingLayerName", &VideoDisplay::_layerName)
            .field("sortingOrder", &VideoDisplay::_order);
    }

private:
    VideoPlayer* source() const;
    std::optional<Rect> pictureRect(const CameraView& view) const;
    void upload(const VideoSurface& surface);

    std::shared_ptr<Texture> _texture;
    const VideoSurface* _uploadedSurface = nullptr;
    std::uint64_t _uploadedCounter = 0;
};

} // namespace engine
