#pragma once
// The kind of the page pictures, as the scene names it.

namespace OzaUtils::Interface::VirtualRevista {

enum class ImageType { JPG = 0, PNG = 1 };

} // namespace OzaUtils::Interface::VirtualRevista
