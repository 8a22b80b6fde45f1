#pragma once
// Canvas text: UTF-8 (Romanian diacritics in both forms), aligned in its rect by a TextAlignment
// name, wrapped at the rect's width unless wrapping is off, optionally bold. Font sizes are
// reference pixels. With best fit the largest size between minFontSize and maxFontSize whose
// text fits the rect is used. The text is drawn again only when something that shapes it changes.

#include "engine/render/Font.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/Texture.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Graphic.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class UIText : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;  // the default font when none is set
    float fontSize = 36;
    bool bold = false;
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 12, maxFontSize = 72;

    UIText() { raycastTarget = false; }

    const std::string& alignmentName() const { return _alignmentName; }
    // False (and a warning) for an unknown name; the alignment stays as it was.
    bool setAlignment(std::string_view name);
    TextAlignment alignment() const { return _alignment; }

    // Screen pixels: the unwrapped width and the height when wrapped at `width`.
    Vec2 preferredSize(float width, float scale);
    // The pixel size drawn in a rect (best fit searches it).
    int pixelSizeFor(Rect screen, float scale);
    // Screen x of a caret before the byte `offset` of a one-line text, in its current rect.
    float caretX(size_t offset, float scale);
    // Screen pixels of one line at the current size.
    float lineHeight(float scale);

    void Awake() override;

    static void describe(TypeInfoBuilder<UIText>& t);

protected:
    void draw(DrawList& list, const SortKey& key, Rect screen, Rect clip, float scale) override;

private:
    struct Shape {
        std::string text;
        const Font* font = nullptr;
        int pixelSize = 0, wrapPixels = 0;
        bool bold = false;
        TextAlignment::Horizontal horizontal{};
        bool operator==(const Shape&) const = default;
    };
    Shape shapeFor(int pixelSize, int wrapPixels) const;
    // Renders the shape; null for empty text or an unusable font.
    std::shared_ptr<Texture> render(const Shape& shape);
    Vec2 measure(int pixelSize, int wrapPixels);

    std::string _alignmentName = "MiddleLeft";
    TextAlignment _alignment{TextAlignment::Horizontal::Left, TextAlignment::Vertical::Middle};
    Shape _shaped;
    std::shared_ptr<Texture> _picture;
    Shape _measuredFor;
    std::map<std::pair<int, int>, Vec2> _measures;
};

} // namespace engine
