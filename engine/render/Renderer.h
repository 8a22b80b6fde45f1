#pragma once
// Draws sorted draw lists with an SDL renderer, into a window or into an offscreen picture
// (headless runs, screenshots, tests). Keeps one copy of each texture it has drawn, refreshes
// it when the texture's pixels were replaced and lets go of it once the texture is gone.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Texture;

class Renderer {
public:
    // SDL's software renderer on a surface of that size; needs no video driver.
    // Null and a logged error when it cannot be made.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    // The accelerated renderer, unless none exists or it turns out to be a software
    // rasteriser (llvmpipe, softpipe): then SDL's software renderer, which is faster there.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, bool vsync);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // SDL's name of the renderer: "software", "opengl", ...
    const std::string& name() const { return _name; }
    bool offscreen() const { return _surface != nullptr; }
    int width() const;
    int height() const;
    // Offscreen only: a new picture size (the texture copies are made again).
    bool resizeOffscreen(int width, int height);

    void clear(Color color);
    // Screen rectangle (pixels, origin bottom-left).
    void fillRect(Rect screen, Color color);
    // Items outside the clip rectangle (screen pixels, origin bottom-left) are cut off; an item with
    // a clip rectangle of its own is cut by that one instead.
    void draw(const DrawList& list, Rect clip);
    void present();
    std::optional<Image> readPixels();

    void setLinearFiltering(bool linear);
    void setVsync(bool vsync);

private:
    struct Copy {
        std::weak_ptr<const bool> alive;
        SDL_Texture* colour = nullptr;
        SDL_Texture* grey = nullptr;
        std::uint64_t colourRevision = 0, greyRevision = 0;  // the texture's revision each was made from
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Texture* copyOf(const Texture& texture, bool grey);
    void drawQuad(const DrawItem& item, float alphaScale, bool grey);
    void dropCopies();
    void sweepCopies();

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // offscreen target
    std::string _name;
    std::unordered_map<std::uint64_t, Copy> _copies;
    bool _linear = true;
    int _frames = 0;
};

} // namespace engine
