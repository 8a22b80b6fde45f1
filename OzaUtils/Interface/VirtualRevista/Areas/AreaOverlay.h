#pragma once
// The darkening overlay of a clickable page area: a piece of the "Draw/rect" texture the size
// of the area (100 picture pixels per world unit), pivot in its centre.

#include "engine/render/Sprite.h"

#include <memory>

namespace OzaUtils::Interface::VirtualRevista::Areas {

inline constexpr const char* AREA_TEXTURE_PATH = "Draw/rect";

// Null (and an error) without the texture; an area larger than the texture gets the whole
// texture and a warning naming both sizes.
std::shared_ptr<engine::Sprite> CutAreaOverlay(float width, float height);

} // namespace OzaUtils::Interface::VirtualRevista::Areas
