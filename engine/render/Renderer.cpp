/*
 * Turns sorted draw lists into SDL calls, either on a surface in memory or in a window. Each drawn
 * texture gets a colour copy, and a grey one when an item asks for it, cached under the texture's
 * id. Copies belong to the SDL renderer that made them, so they are dropped whenever that renderer
 * is replaced or destroyed. Callers give positions with the origin at the bottom-left while SDL
 * counts from the top, so the drawing methods flip y with the current output height.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Asks the driver through a function pointer fetched at run time. This needs a current GL context,
// so it is called only once SDL has made an OpenGL renderer. An empty string means the driver gave
// no answer.
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    return text ? reinterpret_cast<const char*>(text) : std::string{};
}

bool isSoftwareRasteriser(const std::string& text) {
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos;
}

std::string rendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

} // namespace

// Takes ownership of both handles; a null surface marks a renderer that draws into a window. The
// blend mode set here governs fills, while textures carry their own.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface), _name(rendererName(renderer)) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// The order matters: textures go before the renderer they belong to, and the renderer before the
// surface it draws into. For a window the surface is null, which SDL_FreeSurface accepts.
Renderer::~Renderer() {
    dropCopies();
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("an offscreen picture needs a positive size");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        // The error text is read before the surface is freed, so that a further SDL call cannot
        // replace it.
        Log::error(std::string("Cannot make an offscreen picture: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface));
}

// Tries the accelerated renderer first, then judges it by its SDL name and, for OpenGL, by the
// name the driver reports. SDL may say "opengl" while the driver is llvmpipe, so the first name
// alone would not reveal a software rasteriser.
std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, bool vsync) {
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer) {
        const std::string name = rendererName(renderer);
        const std::string gl = name.find("opengl") != std::string::npos ? glRendererName() : std::string{};
        if (isSoftwareRasteriser(name) || isSoftwareRasteriser(gl)) {
            Log::info("The accelerated renderer is a software rasteriser (" + (gl.empty() ? name : gl) +
                      "): using SDL's software renderer");
            // A window can have only one renderer, so the rejected one must go before the software
            // renderer is created.
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        // The software renderer shows its picture through the window surface; not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::error(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    auto result = std::unique_ptr<Renderer>(new Renderer(renderer, nullptr));
    Log::info("Renderer: " + result->name());
    return result;
}

int Renderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int Renderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

// Builds the new surface and renderer before touching the old pair, so a failure returns false and
// leaves the current picture usable. The same size returns early and keeps the pixels and texture
// copies.
bool Renderer::resizeOffscreen(int width, int height) {
    if (!_surface) throw std::logic_error("only an offscreen renderer can be resized this way");
    if (width <= 0 || height <= 0) throw std::invalid_argument("an offscreen picture needs a positive size");
    if (width == _surface->w && height == _surface->h) return true;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::error(std::string("Cannot resize the offscreen picture: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    dropCopies();
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
    _renderer = renderer;
    _surface = surface;
    // A fresh SDL renderer starts without blending, so the constructor's setting is repeated.
    // Filtering needs no such step, because copyOf applies _linear to each copy it makes.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::clear(Color c) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    SDL_RenderClear(_renderer);
}

// SDL wants the top edge: in a picture 720 high, a rectangle at y 100 with height 50 starts at 720
// - 100 - 50 = 570. Blending is switched back on at the end because later translucent fills rely
// on it.
void Renderer::fillRect(Rect r, Color c) {
    const float h = static_cast<float>(height());
    SDL_FRect rect{r.x, h - r.y - r.height, r.width, r.height};
    SDL_SetRenderDrawColor(_renderer, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    // An opaque fill replaces what is there; blending every pixel would cost a full-screen pass.
    if (c.a >= 1) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(_renderer, &rect);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Returns the cached copy of the texture, refreshed or newly made as needed. The slot and its
// revision are references into the cache entry, so the colour and grey variants age separately.
// After a failure the slot stays null and the next draw tries again.
SDL_Texture* Renderer::copyOf(const Texture& texture, bool grey) {
    Copy& copy = _copies[texture.id()];
    SDL_Texture*& slot = grey ? copy.grey : copy.colour;
    std::uint64_t& revision = grey ? copy.greyRevision : copy.colourRevision;
    if (slot && revision != texture.revision()) {
        // Replaced pixels go into the existing copy; one of another format is made again.
        SDL_Surface* source = grey ? texture.greySurface() : texture.surface();
        Uint32 format = 0;
        if (!source || SDL_QueryTexture(slot, &format, nullptr, nullptr, nullptr) != 0 || format != source->format->format ||
            SDL_UpdateTexture(slot, nullptr, source->pixels, source->pitch) != 0) {
            SDL_DestroyTexture(slot);
            slot = nullptr;
        }
        revision = texture.revision();
    }
    if (!slot) {
        // The weak token lets sweepCopies notice that the texture is gone without keeping it
        // alive.
        copy.alive = texture.lifeToken();
        revision = texture.revision();
        SDL_Surface* source = grey ? texture.greySurface() : texture.surface();
        slot = source ? SDL_CreateTextureFromSurface(_renderer, source) : nullptr;
        if (!slot) {
            Log::error(std::string("Cannot copy a texture to the renderer: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(slot, _linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return slot;
}

// Draws one textured rectangle so that its pivot lands on the anchor. With height 720, anchor
// (200, 100), size 100 x 50 and a centred pivot, the top-left corner is at (150, 720 - 100 - 25) =
// (150, 595).
void Renderer::drawQuad(const DrawItem& item, float alphaScale, bool grey) {
    SDL_Texture* texture = copyOf(*item.texture, grey);
    if (!texture) return;
    const float h = static_cast<float>(height());
    // SDL mirrors the picture inside its rectangle, so the pivot moves to the opposite side: 0.25
    // becomes 0.75 when flipped.
    const float px = item.flipX ? 1 - item.pivot.x : item.pivot.x;
    const float py = item.flipY ? 1 - item.pivot.y : item.pivot.y;
    const SDL_Rect src{static_cast<int>(item.source.x), static_cast<int>(item.source.y), static_cast<int>(item.source.width),
                       static_cast<int>(item.source.height)};
    const SDL_FRect dst{item.anchor.x - px * item.size.x, h - item.anchor.y - (1 - py) * item.size.y, item.size.x, item.size.y};
    const std::uint8_t alpha = toByte(item.color.a * alphaScale);
    // Tint and alpha stay on the shared copy between calls, so they are set again for each quad.
    SDL_SetTextureColorMod(texture, toByte(item.color.r), toByte(item.color.g), toByte(item.color.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    // Opaque pictures are copied, not blended: the software renderer's fast path.
    SDL_SetTextureBlendMode(texture, alpha == 255 && item.texture->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (item.rotation == 0 && !item.flipX && !item.flipY) {
        SDL_RenderCopyF(_renderer, texture, &src, &dst);
    } else {
        // The rotation centre is measured from the rectangle's top-left corner, hence 1 - py. SDL
        // turns clockwise for positive angles, so the negated angle makes positive rotations
        // counter-clockwise.
        const SDL_FPoint centre{px * item.size.x, (1 - py) * item.size.y};
        const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(_renderer, texture, &src, &dst, -item.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
    }
}

// Walks the list in its given order, so later items cover earlier ones. Quads go through drawQuad;
// other items are sent as triangles built from their range of the list's shared vertices. The clip
// is lifted at the end so that it does not cut whatever is drawn next.
void Renderer::draw(const DrawList& list, Rect clip) {
    const float h = static_cast<float>(height());
    auto toSdl = [h](Rect r) {
        return SDL_Rect{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(h - r.y - r.height)),
                        static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
    };
    const SDL_Rect listClip = toSdl(clip);
    SDL_Rect current = listClip;
    SDL_RenderSetClipRect(_renderer, &current);
    std::vector<SDL_Vertex> vertices;
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawItem& item = list.item(i);
        // An item's own clip replaces the list's clip; the two are not intersected. The SDL clip
        // is changed only when the wanted rectangle differs from the current one.
        const SDL_Rect wanted = item.clip ? toSdl(*item.clip) : listClip;
        if (wanted.w <= 0 || wanted.h <= 0) continue;
        if (!SDL_RectEquals(&wanted, &current)) {
            current = wanted;
            SDL_RenderSetClipRect(_renderer, &current);
        }
        if (item.kind == DrawItem::Kind::Quad) {
            if (!item.texture || item.color.a <= 0) continue;
            if (item.grey >= 1) {
                drawQuad(item, 1, true);
            } else {
                drawQuad(item, 1, false);
                // A partly grey item is its colour picture with the grey one laid over it. At grey
                // 0.4 an opaque item ends as 0.6 colour and 0.4 grey; at alpha 0.5 the grey layer
                // is drawn with 0.5 * 0.4 = 0.2.
                if (item.grey > 0) drawQuad(item, item.grey, true);
            }
        } else {
            vertices.resize(static_cast<size_t>(item.vertexCount));
            for (int v = 0; v < item.vertexCount; ++v) {
                const Vertex& in = list.vertices()[static_cast<size_t>(item.firstVertex + v)];
                vertices[static_cast<size_t>(v)] = {{in.position.x, h - in.position.y},
                                                    {toByte(in.color.r), toByte(in.color.g), toByte(in.color.b), toByte(in.color.a)},
                                                    {in.uv.x, in.uv.y}};
            }
            SDL_Texture* texture = item.texture ? copyOf(*item.texture, false) : nullptr;
            if (texture) {
                // Vertex colours already carry the tint. A quad drawn earlier from the same copy
                // may have left its own tint and alpha there, which would otherwise multiply in.
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            }
            SDL_RenderGeometry(_renderer, texture, vertices.data(), item.vertexCount, nullptr, 0);
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Counts draw calls, so dead textures are looked for once in 60 of them and not on every call.
    if (++_frames % 60 == 0) sweepCopies();
}

// SDL treats the back buffer as invalid after presenting, so pixels have to be read before this
// call.
void Renderer::present() { SDL_RenderPresent(_renderer); }

// Copies the current target into memory as bytes in R, G, B, A order. Rows are packed without
// padding: a picture 1280 wide has a stride of 1280 * 4 = 5120 bytes.
std::optional<Image> Renderer::readPixels() {
    Image image;
    image.width = width();
    image.height = height();
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) != 0) {
        Log::error(std::string("Cannot read the rendered picture: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

// Changes the copies that exist now; those made later pick the mode up from _linear.
void Renderer::setLinearFiltering(bool linear) {
    _linear = linear;
    for (auto& [id, copy] : _copies)
        for (SDL_Texture* t : {copy.colour, copy.grey})
            if (t) SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// Does nothing offscreen, where no display refresh exists to wait for.
void Renderer::setVsync(bool vsync) {
    if (!_surface) SDL_RenderSetVSync(_renderer, vsync ? 1 : 0);
}

void Renderer::dropCopies() {
    for (auto& [id, copy] : _copies) {
        if (copy.colour) SDL_DestroyTexture(copy.colour);
        if (copy.grey) SDL_DestroyTexture(copy.grey);
    }
    _copies.clear();
}

// The cache entry holds raw SDL handles and has no destructor to free them, so the predicate
// destroys both before it lets the entry be erased.
void Renderer::sweepCopies() {
    std::erase_if(_copies, [](auto& entry) {
        if (!entry.second.alive.expired()) return false;
        if (entry.second.colour) SDL_DestroyTexture(entry.second.colour);
        if (entry.second.grey) SDL_DestroyTexture(entry.second.grey);
        return true;
    });
}

} // namespace engine
