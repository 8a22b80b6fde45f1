/*
 * Renders text into a texture and draws it as one quad, aligned in its rect. A Shape gathers what
 * affects the picture, and draw renders again only when it changes. Measuring goes through the
 * same render step but keeps its sizes in a separate cache, which layout and the best-fit search
 * share. Colour is applied when drawing, so changing it costs no new picture.
 */
#include "engine/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Draws with the face set up for the shape, leaving it as it was found.
class StyledFace {
public:
    // The face comes from the font, which may have other users, so the old style is put back when
    // the scope ends.
    StyledFace(TTF_Font* face, bool bold) : _face(face), _style(TTF_GetFontStyle(face)) {
        TTF_SetFontStyle(face, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    }
    ~StyledFace() { TTF_SetFontStyle(_face, _style); }
    StyledFace(const StyledFace&) = delete;
    StyledFace& operator=(const StyledFace&) = delete;

private:
    TTF_Font* _face;
    int _style;
};

} // namespace

bool UIText::setAlignment(std::string_view name) {
    auto parsed = TextAlignment::parseFor(name, gameObject().name());
    // An unknown name leaves both the alignment and its stored name as they were.
    if (!parsed) return false;
    _alignment = *parsed;
    _alignmentName = std::string(name);
    return true;
}

void UIText::Awake() {
    // Scene files set the name directly.
    _alignment = TextAlignment::resolve(_alignmentName, "MiddleLeft", gameObject().name());
    if (!font) font = Resources::load<Font>(TextMesh::kDefaultFont);
}

UIText::Shape UIText::shapeFor(int pixelSize, int wrapPixels) const {
    // Without wrapping the width is stored as 0, so resizing the rect does not make a new shape.
    return {text, font.get(), pixelSize, wrap ? wrapPixels : 0, bold, _alignment.horizontal};
}

std::shared_ptr<Texture> UIText::render(const Shape& shape) {
    if (shape.text.empty() || !font || shape.pixelSize < 1) return nullptr;
    TTF_Font* face = font->atSize(shape.pixelSize);
    if (!face) return nullptr;
    // Must stay alive until renderWrapped returns, or the text would lose its style.
    StyledFace styled(face, shape.bold);
    return font->renderWrapped(shape.text, shape.pixelSize, shape.horizontal, shape.wrapPixels, gameObject().name());
}

Vec2 UIText::measure(int pixelSize, int wrapPixels) {
    const Shape shape = shapeFor(pixelSize, wrapPixels);
    Shape key = shape;
    // Size and wrap width are blanked because they form the slot within the cache; a change of
    // text, font, boldness or alignment drops all the measures.
    key.pixelSize = key.wrapPixels = 0;
    if (!(key == _measuredFor)) {
        _measures.clear();
        _measuredFor = key;
    }
    const auto slot = std::make_pair(pixelSize, shape.wrapPixels);
    if (auto it = _measures.find(slot); it != _measures.end()) return it->second;
    Vec2 size;
    // Reuses the drawn picture when it matches; otherwise a picture is rendered just for its size.
    if (shape == _shaped && _picture) {
        size = {static_cast<float>(_picture->width()), static_cast<float>(_picture->height())};
    } else if (auto picture = render(shape)) {
        size = {static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    } else if (TTF_Font* face = font ? font->atSize(pixelSize) : nullptr) {
        // Empty text still takes up one line's height, with no width.
        size = {0, static_cast<float>(TTF_FontHeight(face))};
    }
    // Keeps the cache from growing without end while a rect is being resized.
    if (_measures.size() > 64) _measures.clear();
    _measures[slot] = size;
    return size;
}

Vec2 UIText::preferredSize(float width, float scale) {
    const int pixelSize = static_cast<int>(std::lround(fontSize * scale));
    const float unwrapped = measure(pixelSize, 0).x;
    // The width is already in screen pixels, so only the font size is scaled. Rounding down keeps
    // the wrap within the space given.
    const float height = measure(pixelSize, static_cast<int>(std::floor(width))).y;
    return {unwrapped, height};
}

int UIText::pixelSizeFor(Rect screen, float scale) {
    if (!bestFit) return static_cast<int>(std::lround(fontSize * scale));
    int low = std::max(1, static_cast<int>(std::lround(minFontSize * scale)));
    // Never below low, so the search range holds at least one size.
    int high = std::max(low, static_cast<int>(std::lround(maxFontSize * scale)));
    const int wrapPixels = static_cast<int>(std::floor(screen.width));
    auto fits = [&](int size) {
        const Vec2 s = measure(size, wrapPixels);
        // Half a pixel of slack allows for rect sizes that are not whole.
        return s.x <= screen.width + 0.5f && s.y <= screen.height + 0.5f;
    };
    // The smallest size is used even when nothing fits.
    while (low < high) {
        // Rounding up guarantees progress: with 10 and 11 left it tries 11, while rounding down
        // would try 10 forever if that fits.
        const int mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

float UIText::lineHeight(float scale) {
    TTF_Font* face = font ? font->atSize(pixelSizeFor(rectTransform().rect(), scale)) : nullptr;
    // Without a face the scaled font size stands in for the line height.
    return face ? static_cast<float>(TTF_FontHeight(face)) : fontSize * scale;
}

float UIText::caretX(size_t offset, float scale) {
    const Rect r = rectTransform().rect();
    const int pixelSize = pixelSizeFor(r, scale);
    TTF_Font* face = font ? font->atSize(pixelSize) : nullptr;
    int before = 0, whole = 0;
    if (face) {
        StyledFace styled(face, bold);
        // The offset counts UTF-8 bytes, not characters, and one past the end means the end.
        const std::string prefix = text.substr(0, std::min(offset, text.size()));
        if (!prefix.empty()) TTF_SizeUTF8(face, prefix.c_str(), &before, nullptr);
        if (!text.empty()) TTF_SizeUTF8(face, text.c_str(), &whole, nullptr);
    }
    // Uses the same horizontal placement as draw, without its rounding: for a rect at 100, 200
    // wide, with 80 pixels of text, pivot 0.5 and 30 pixels before the caret, it gives 100 + 60 +
    // 30 = 190.
    return r.x + (r.width - static_cast<float>(whole)) * _alignment.pivot().x + static_cast<float>(before);
}

void UIText::draw(DrawList& list, const SortKey& key, Rect screen, Rect clip, float scale) {
    const Shape shape = shapeFor(pixelSizeFor(screen, scale), static_cast<int>(std::floor(screen.width)));
    if (!(shape == _shaped)) {
        // Stored before rendering, so a shape that yields no picture is not tried again each
        // frame.
        _shaped = shape;
        _picture = render(shape);
    }
    if (!_picture) return;
    const Vec2 size{static_cast<float>(_picture->width()), static_cast<float>(_picture->height())};
    const Vec2 pivot = _alignment.pivot();
    DrawItem item;
    item.texture = _picture.get();
    item.color = drawColor();
    item.source = {0, 0, size.x, size.y};
    // Whole pixels keep the glyphs sharp.
    item.anchor = {std::round(screen.x + (screen.width - size.x) * pivot.x), std::round(screen.y + (screen.height - size.y) * pivot.y)};
    item.size = size;
    item.clip = clip;
    list.addQuad(key, item);
}

// Alignment is exposed by name; Awake resolves it into the value that drawing uses.
void UIText::describe(TypeInfoBuilder<UIText>& t) {
    t.field("text", &UIText::text)
        .field("font", &UIText::font)
        .field("fontSize", &UIText::fontSize)
        .field("color", &UIText::tint)
        .field("alignment", &UIText::_alignmentName)
        .field("bold", &UIText::bold)
        .field("wrap", &UIText::wrap)
        .field("bestFit", &UIText::bestFit)
        .field("minFontSize", &UIText::minFontSize)
        .field("maxFontSize", &UIText::maxFontSize)
        .field("raycastTarget", &UIText::raycastTarget);
}

} // namespace engine
