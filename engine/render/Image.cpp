/*
 * Writes an image's pixels to a PNG file through a temporary SDL surface, making the parent folder
 * first.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool savePng(const Image& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0) {
        Log::error("Cannot save an empty picture as '" + file.string() + "'");
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        // The error code only keeps this from throwing; if the folder is still missing, the save
        // below fails and is logged.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // The surface borrows the image's pixels without copying or changing them, so freeing it
    // leaves them alone. Rows are packed, four bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels.data()), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool saved = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved) Log::error("Cannot save the picture '" + file.string() + "': " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine
