/*
 * Loads a font file into memory and opens SDL_ttf faces from those bytes as pixel sizes are asked
 * for. loadFile reads the bytes and tries one size before handing the font out; hasGlyph and
 * renderWrapped then get their faces through atSize. The open faces are kept by size and closed
 * with the font.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

bool ttfReady() {
    // The static runs TTF_Init once per process and remembers a failure too, so later calls
    // neither retry nor log it again.
    static const bool ready = [] {
        if (TTF_Init() == 0) return true;
        Log::error(std::string("Cannot start the font renderer: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

} // namespace

Font::Font(std::vector<char> bytes) : _bytes(std::move(bytes)) {}

Font::~Font() {
    // The faces are closed while `_bytes` still exists, because members are destroyed only after
    // this body.
    for (auto& [size, font] : _sizes) TTF_CloseFont(font);
}

std::shared_ptr<Font> Font::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // This catches a file that would not open. An empty file passes and is refused by atSize
    // below, which needs bytes.
    if (!in.eof() && !in) {
        Log::error("Cannot read the font '" + file.string() + "'");
        return nullptr;
    }
    auto font = std::make_shared<Font>(std::move(bytes));
    // The trial face stays in the cache, where hasGlyph uses the same size.
    if (!font->atSize(16)) {
        Log::error("Not a usable font: '" + file.string() + "'");
        return nullptr;
    }
    return font;
}

TTF_Font* Font::atSize(int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    if (auto it = _sizes.find(pixelSize); it != _sizes.end()) return it->second;
    if (!ttfReady() || _bytes.empty()) return nullptr;
    // SDL reads this memory in place and the face keeps reading from it, so `_bytes` must not
    // change or move while a face is open.
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    // The 1 hands the stream to SDL_ttf, which closes it together with the face.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        Log::error("Cannot open the font '" + name() + "' at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
        return nullptr;
    }
    _sizes[pixelSize] = font;
    return font;
}

bool Font::hasGlyph(char32_t codepoint) {
    TTF_Font* font = atSize(16);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

void registerFontLoader() {
    Resources::registerLoader<Font>({".ttf", ".otf"}, [](const std::filesystem::path& f) { return Font::loadFile(f); });
}

std::shared_ptr<Texture> Font::renderWrapped(const std::string& text, int pixelSize, TextAlignment::Horizontal align,
                                             int wrapPixels, const std::string& owner) {
    TTF_Font* face = atSize(pixelSize);
    if (!face) return nullptr;
    // Alignment is a setting of the cached face, shared by every text of this size, so it is set
    // again before each drawing.
    TTF_SetFontWrappedAlign(face, align == TextAlignment::Horizontal::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlignment::Horizontal::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                               : TTF_WRAPPED_ALIGN_RIGHT);
    // A negative width is raised to 0 first, as the unsigned cast would turn it into a huge wrap
    // width.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(0, wrapPixels)));
    if (!surface) {
        Log::warning("Cannot draw the text of '" + owner + "': " + TTF_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(surface);
}

} // namespace engine
