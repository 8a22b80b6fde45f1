#pragma once
// A TrueType font resource (.ttf, .otf). The file is read once; each pixel size it is drawn
// at is opened once and kept.

#include "engine/resources/Asset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>
#include "engine/render/TextAlignment.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font : public Asset {
public:
    explicit Font(std::vector<char> bytes);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null and an error naming the file when it is not a usable font.
    static std::shared_ptr<Font> loadFile(const std::filesystem::path& file);

    // Null (and an error once) when the size cannot be opened; sizes below 1 open as 1.
    TTF_Font* atSize(int pixelSize);
    bool hasGlyph(char32_t codepoint);
    // The text in white on transparent, wrapped at wrapPixels (0: no wrapping), its lines aligned
    // among themselves; null with a warning naming `owner` when it cannot be drawn.
    std::shared_ptr<Texture> renderWrapped(const std::string& text, int pixelSize, TextAlignment::Horizontal align,
                                           int wrapPixels, const std::string& owner);

private:
    std::vector<char> _bytes;
    std::map<int, TTF_Font*> _sizes;
};

void registerFontLoader();

} // namespace engine
