#pragma once
// UTF-8 text in the world (Romanian diacritics included, in both the comma-below and the
// cedilla forms), drawn with a font at a size, in a colour, aligned by name, optionally
// wrapped in a box. The text is rasterised at the screen's scale, so it stays sharp at any
// window size, and only again when something that shapes it changes.

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/Font.h"
#include "engine/render/SortingPlace.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/Texture.h"
#include "engine/render/Tinted.h"
#include "engine/scene/TypeInfo.h"

#include <memory>
#include <string>

namespace engine {

class TextMesh : public Component, public Drawable, public Tinted, public SortingPlace {
public:
    // Used when no font is set.
    static constexpr const char* kDefaultFont = "Fonts/DejaVuSans";

    std::string text;
    std::shared_ptr<Font> font;
    // Line height in picture pixels at 100 pixels per world unit (36 = 0.36 units).
    float fontSize = 36;
    Color tint = Color::white();
    // Width and height of the box in world units; a width of 0 means no wrapping and no box.
    Vec2 boxSize;

    Color color() const override { return tint; }
    void setColor(Color c) override { tint = c; }

    const std::string& alignmentName() const { return _alignmentName; }
    // False (and a warning) for an unknown name; the alignment stays as it was.
    bool setAlignment(std::string_view name);
    TextAlignment alignment() const { return _alignment; }

    std::optional<Rect> worldBounds() const override;
    void submit(DrawList& list, const CameraView& view) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeInfoBuilder<TextMesh>& t);

private:
    struct Shaped {
        std::string text;
        const Font* font = nullptr;
        int pixelSize = 0, wrapPixels = 0;
        TextAlignment::Horizontal horizontal{};
    };
    bool reshape(float pixelsPerUnit);

    std::string _alignmentName = "Center";
    TextAlignment _alignment;
    Shaped _shaped;
    std::shared_ptr<Texture> _picture;
    float _pictureScale = 1;  // world units per picture pixel of the last shaping
};

} // namespace engine
