/*
 * Owns decoded pixels as a 32-bit ARGB surface, whether they come from a file, a plain colour or
 * raw bytes. Opacity and the grey copy are worked out on demand and kept until update replaces the
 * pixels, which also raises the revision. The id stays the same through updates, so id and
 * revision together tell which pixels a copy was made from.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {
namespace {

// Atomic, so textures made on different threads still get distinct ids.
std::atomic<std::uint64_t> nextTextureId{1};

// Adding 0.5 rounds to nearest instead of cutting off: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

Texture::Texture(SDL_Surface* surface) : _id(nextTextureId++) {
    if (!surface) throw std::invalid_argument("Texture needs a surface");
    // opaque and greySurface read pixels as 32-bit values with alpha in the top byte, so the
    // format has to be fixed here.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // Freed before the check: the destructor does not run when a constructor throws, so the
        // original would otherwise leak.
        SDL_FreeSurface(surface);
        if (!converted) throw std::runtime_error(std::string("cannot convert a picture: ") + SDL_GetError());
        surface = converted;
    }
    _surface = surface;
    _width = surface->w;
    _height = surface->h;
}

Texture::~Texture() {
    SDL_FreeSurface(_grey);
    SDL_FreeSurface(_surface);
}

// A picture that cannot be decoded gives null, but a failed format conversion throws from the
// constructor.
std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        Log::error("Cannot decode the picture '" + file.string() + "': " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(surface);
}

std::shared_ptr<Texture> Texture::solid(int width, int height, Color color) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs a positive size");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)));
    return std::make_shared<Texture>(surface);
}

std::shared_ptr<Texture> Texture::fromRgba(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) throw std::invalid_argument("a texture needs a positive size and pixels");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    // The texture owns the surface before update runs, so it is freed if anything later throws.
    auto texture = std::make_shared<Texture>(surface);
    texture->update(rgba);
    return texture;
}

void Texture::update(const std::uint8_t* rgba) {
    if (!rgba) throw std::invalid_argument("Texture::update needs pixels");
    // The source rows are tightly packed, while the surface's rows advance by its own pitch.
    SDL_ConvertPixels(_width, _height, SDL_PIXELFORMAT_RGBA32, rgba, _width * 4, SDL_PIXELFORMAT_ARGB8888, _surface->pixels,
                      _surface->pitch);
    // Both derived results describe the old pixels. A pointer obtained earlier from greySurface is
    // invalid from here on.
    SDL_FreeSurface(_grey);
    _grey = nullptr;
    _opaque = -1;
    ++_revision;
}

bool Texture::opaque() const {
    // -1 means not yet known, 0 not opaque, 1 opaque. The first pixel with alpha below 255 ends
    // the row, and the outer condition then ends the scan.
    if (_opaque < 0) {
        _opaque = 1;
        for (int y = 0; y < _height && _opaque; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch);
            for (int x = 0; x < _width; ++x)
                if ((row[x] >> 24) != 0xff) {
                    _opaque = 0;
                    break;
                }
        }
    }
    return _opaque == 1;
}

// The texture keeps ownership of the returned surface. Null means the copy could not be made; a
// later call tries again.
SDL_Surface* Texture::greySurface() const {
    if (_grey) return _grey;
    _grey = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!_grey) return nullptr;
    for (int y = 0; y < _grey->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_grey->pixels) + y * _grey->pitch);
        for (int x = 0; x < _grey->w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // The weights add up to 256, so white stays 255, and pure red gives (255 * 77 + 128)
            // >> 8 = 77.
            const std::uint32_t l = (r * 77 + g * 150 + b * 29 + 128) >> 8;  // Rec. 601 luma
            row[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    }
    return _grey;
}

void registerTextureLoader() {
    Resources::registerLoader<Texture>({".png", ".jpg", ".jpeg"}, [](const std::filesystem::path& f) { return Texture::loadFile(f); });
}

} // namespace engine
