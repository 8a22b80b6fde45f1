/*
 * Measures the area in pixels, then cuts a piece of that size, limited by the texture, from the
 * texture's origin corner.
 */
#include "OzaUtils/Interface/VirtualRevista/Areas/AreaOverlay.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace OzaUtils::Interface::VirtualRevista::Areas {

std::shared_ptr<engine::Sprite> CutAreaOverlay(float width, float height) {
    auto texture = engine::Resources::load<engine::Texture>(AREA_TEXTURE_PATH);
    if (!texture) {
        engine::Log::error(std::string("Area overlay texture not found: ") + AREA_TEXTURE_PATH);
        return nullptr;
    }
    // The sign is dropped because a size may be negative: at 100 pixels per unit, -2 units become
    // 200 pixels.
    const float w = std::abs(width) * engine::kDefaultPixelsPerUnit;
    const float h = std::abs(height) * engine::kDefaultPixelsPerUnit;
    const float maxW = static_cast<float>(texture->width()), maxH = static_cast<float>(texture->height());
    if (w > maxW || h > maxH)
        engine::Log::warning("Area of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " +
                             AREA_TEXTURE_PATH + " (" + std::to_string(texture->width()) + "x" +
                             std::to_string(texture->height()) + ")");
    // The lower bound of 1 keeps an area of zero width or height from asking for an empty
    // rectangle.
    const engine::Rect rect{0, 0, std::clamp(w, 1.0f, maxW), std::clamp(h, 1.0f, maxH)};
    return std::make_shared<engine::Sprite>(texture, rect, engine::Vec2{0.5f, 0.5f});
}

} // namespace OzaUtils::Interface::VirtualRevista::Areas
