#pragma once
// A TrueType font resource (.ttf, .otf). The file is read once; each pixel size it is drawn
// at is opened once and kept.

#include "engine/resources/Asset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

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

private:
    std::vector<char> _bytes;
    std::map<int, TTF_Font*> _sizes;
};

void registerFontLoader();

} // namespace engine
