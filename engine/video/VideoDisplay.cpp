/*
 * On each draw the component finds its player, works out the world rectangle the picture fills,
 * uploads new pixels and queues one quad. The choice of player is made afresh on every call, so
 * reassigning `player` takes effect at once. Drawing and bounds share the same rectangle
 * calculation. The surface address and frame counter kept from the last upload tell whether the
 * texture is still current, and both the texture and the address are dropped when the picture goes
 * away.
 */
#include "engine/video/VideoDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/video/VideoPlayer.h"

#include <cmath>

namespace engine {
namespace {

// The largest rectangle of the picture's shape inside `box`, centred in it.
Rect fitted(Rect box, int pictureWidth, int pictureHeight) {
    // A 1024x768 picture in a 16x9 box has aspect 1.333, so full width would need height 12. That
    // exceeds 9, so the height becomes 9 and the width 12, with 2 units left free on either side.
    const float aspect = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
    float width = box.width, height = box.width / aspect;
    if (height > box.height) height = box.height, width = box.height * aspect;
    return {box.x + (box.width - width) / 2, box.y + (box.height - height) / 2, width, height};
}

} // namespace

VideoPlayer* VideoDisplay::source() const {
    if (player) return player.get();
    return gameObject().getComponent<VideoPlayer>();
}

Color VideoDisplay::color() const {
    const VideoPlayer* shown = source();
    return shown ? shown->surface().tint() : Color::white();
}

void VideoDisplay::setColor(Color color) {
    // The tint is stored in the player's surface, so displays showing the same player share it.
    // Without a player the colour is dropped.
    if (VideoPlayer* shown = source()) shown->surface().setTint(color);
}

std::optional<Rect> VideoDisplay::pictureRect(const CameraView& view) const {
    const VideoPlayer* shown = source();
    if (!shown || !shown->surface().hasPicture()) return std::nullopt;
    Rect box = view.worldRect();
    if (!fitToCamera) {
        const Vec3 position = transform().position();
        const Vec3 scale = transform().lossyScale();
        // A mirrored object has a negative scale; taking the absolute value keeps the box
        // positive, so the picture is not flipped.
        const float width = size.x * std::abs(scale.x), height = size.y * std::abs(scale.y);
        box = {position.x - width / 2, position.y - height / 2, width, height};
    }
    if (box.width <= 0 || box.height <= 0) return std::nullopt;
    return fitted(box, shown->surface().width(), shown->surface().height());
}

std::optional<Rect> VideoDisplay::worldBounds() const {
    const RenderSystem* render = RenderSystem::current();
    return render ? pictureRect(render->mainView()) : std::nullopt;
}

void VideoDisplay::upload(const VideoSurface& surface) {
    // The counter alone is not enough, since two players' surfaces can stand at the same count.
    if (&surface == _uploadedSurface && surface.frameCounter() == _uploadedCounter) return;
    _uploadedSurface = &surface;
    _uploadedCounter = surface.frameCounter();
    // The texture is refilled in place while the picture size stays the same; a new size, or no
    // texture yet, needs a new one.
    if (_texture && _texture->width() == surface.width() && _texture->height() == surface.height())
        _texture->update(surface.pixels());
    else
        _texture = Texture::fromRgba(surface.width(), surface.height(), surface.pixels());
}

void VideoDisplay::submit(DrawList& list, const CameraView& view) {
    const VideoPlayer* shown = source();
    if (!shown || !shown->surface().hasPicture()) {
        // Closed or not yet showing: the last picture is let go.
        _texture.reset();
        // Were the address kept, an unchanged counter would make `upload()` return early and leave
        // `_texture` null for the code below.
        _uploadedSurface = nullptr;
        return;
    }
    const std::optional<Rect> picture = pictureRect(view);
    if (!picture) return;
    const VideoSurface& surface = shown->surface();
    const Color tint = surface.tint();
    const Rect visible = view.worldRect();
    // Rejecting before the upload spares the copy for unseen pictures; the counter still differs
    // later, so the newest picture is uploaded once it comes into view.
    if (tint.a <= 0 || picture->x > visible.x + visible.width || visible.x > picture->x + picture->width ||
        picture->y > visible.y + visible.height || visible.y > picture->y + picture->height)
        return;
    upload(surface);

    const float ppu = view.pixelsPerUnit();
    DrawItem item;
    item.texture = _texture.get();
    item.color = tint;
    item.source = {0, 0, static_cast<float>(_texture->width()), static_cast<float>(_texture->height())};
    // The anchor is the rectangle's x/y corner, not its centre, which is why the pivot is zero.
    item.anchor = view.worldToScreen({picture->x, picture->y});
    item.size = {picture->width * ppu, picture->height * ppu};
    item.pivot = {0, 0};
    list.addQuad(key(drawSerial()), item);
}

void VideoDisplay::OnEnable() { show(); }
void VideoDisplay::OnDisable() { hide(); }

} // namespace engine
