#pragma once
// A decoded picture kept in memory once; each renderer makes its own copy of it on first
// draw (see Renderer) and refreshes that copy when the pixels were replaced. Pictures come
// from PNG/JPG resources or are made at run time (video pictures replace theirs each frame).

#include "engine/core/Math.h"
#include "engine/resources/Asset.h"

#include <cstdint>
#include <filesystem>
#include <memory>

struct SDL_Surface;

namespace engine {

class Texture : public Asset {
public:
    // Takes ownership of the surface; it is converted to 32-bit ARGB if needed.
    explicit Texture(SDL_Surface* surface);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Null and an error naming the file when it cannot be decoded.
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& file);
    static std::shared_ptr<Texture> solid(int width, int height, Color color);
    // rgba: width * height * 4 bytes, top row first.
    static std::shared_ptr<Texture> fromRgba(int width, int height, const std::uint8_t* rgba);

    // Replaces every pixel; rgba: width() * height() * 4 bytes, top row first.
    void update(const std::uint8_t* rgba);
    // Changes with every update, so renderers know when their copy is stale.
    std::uint64_t revision() const { return _revision; }

    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Surface* surface() const { return _surface; }
    // Every pixel fully opaque (such pictures may be drawn without blending), found on first use.
    bool opaque() const;
    // The same picture in grey (luminance), made on first use.
    SDL_Surface* greySurface() const;

    // Unique for the life of the process; renderers key their copies by it.
    std::uint64_t id() const { return _id; }
    // Expires when the texture is destroyed, so renderers can drop their copies.
    std::weak_ptr<const bool> lifeToken() const { return _alive; }

private:
    SDL_Surface* _surface = nullptr;
    mutable SDL_Surface* _grey = nullptr;
    mutable int _opaque = -1;
    int _width = 0, _height = 0;
    std::uint64_t _id;
    std::uint64_t _revision = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

void registerTextureLoader();

} // namespace engine
