/*
 * Checks and measures sprites, and makes whole-picture sprites from image files by loading the
 * matching Texture resource.
 */
#include "engine/render/Sprite.h"

#include "engine/resources/Resources.h"

#include <stdexcept>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit) {
    // The parameter has been moved from by now, so the checks use the member.
    if (!_texture) throw std::invalid_argument("a sprite needs a texture");
    if (pixelsPerUnit <= 0) throw std::invalid_argument("pixels per unit must be positive");
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.x + rect.width > static_cast<float>(_texture->width()) || rect.y + rect.height > static_cast<float>(_texture->height()))
        throw std::invalid_argument("the sprite rectangle lies outside its texture");
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // Passes a failed texture load on as null, where the constructor would throw.
    if (!texture) return nullptr;
    Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Sprite>(std::move(texture), rect, Vec2{0.5f, 0.5f}, pixelsPerUnit);
}

// A 200 x 100 rectangle at 100 pixels per unit with a centred pivot gives (-1, -0.5, 2, 1).
Rect Sprite::localBounds() const {
    const Vec2 s = size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

void registerSpriteLoader() {
    Resources::registerLoader<Sprite>({".png", ".jpg", ".jpeg"}, [](const std::filesystem::path& file) -> std::shared_ptr<Sprite> {
        // The resource path is relative and has no extension: pics/cat.png under the content root
        // becomes pics/cat.
        auto relative = file.lexically_relative(Resources::contentRoot()).replace_extension();
        return Sprite::whole(Resources::load<Texture>(relative.generic_string()));
    });
}

} // namespace engine
