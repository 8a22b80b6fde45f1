/*
 * Renders text into a picture through its font and draws that picture as one quad. Awake turns the
 * alignment name into its parsed form and fills in a font; after that each submit calls reshape,
 * which reuses the picture while its inputs are unchanged, then worldBounds to place it. Until a
 * reshape has succeeded there is no picture, and so no bounds.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

#include <SDL_ttf.h>

#include <cmath>

namespace engine {

bool TextMesh::setAlignment(std::string_view name) {
    auto parsed = TextAlignment::parseFor(name, gameObject().name());
    if (!parsed) return false;
    // Name and parsed form change together, and only after the name proved valid.
    _alignment = *parsed;
    _alignmentName = std::string(name);
    return true;
}

void TextMesh::Awake() {
    // Scene files set the name directly.
    _alignment = TextAlignment::resolve(_alignmentName, "Center", gameObject().name());
    if (!font) font = Resources::load<Font>(kDefaultFont);
}

void TextMesh::OnEnable() { show(); }
void TextMesh::OnDisable() { hide(); }

bool TextMesh::reshape(float pixelsPerUnit) {
    const float scale = std::abs(transform().lossyScale().y);
    // At 150 pixels per unit and a vertical scale of 2, size 36 becomes 36 * 1.5 * 2 = 108 pixels,
    // taking the default as 100.
    const int pixelSize = static_cast<int>(std::lround(fontSize * pixelsPerUnit / kDefaultPixelsPerUnit * scale));
    const int wrapPixels = boxSize.x > 0 ? static_cast<int>(std::lround(boxSize.x * pixelsPerUnit * std::abs(transform().lossyScale().x))) : 0;
    // Vertical alignment is left out because it only moves the finished picture. Without a picture
    // the test fails, so a failed shaping is tried again on the next call.
    if (_picture && _shaped.text == text && _shaped.font == font.get() && _shaped.pixelSize == pixelSize &&
        _shaped.wrapPixels == wrapPixels && _shaped.horizontal == _alignment.horizontal)
        return true;
    _shaped = {text, font.get(), pixelSize, wrapPixels, _alignment.horizontal};
    // Dropped before the checks below, so a failure cannot leave the old text on show.
    _picture.reset();
    if (text.empty() || !font || pixelSize < 1) return false;
    _picture = font->renderWrapped(text, pixelSize, _alignment.horizontal, wrapPixels, gameObject().name());
    if (!_picture) return false;
    _pictureScale = 1 / pixelsPerUnit;
    return true;
}

std::optional<Rect> TextMesh::worldBounds() const {
    if (!_picture) return std::nullopt;
    const Vec2 size{static_cast<float>(_picture->width()) * _pictureScale, static_cast<float>(_picture->height()) * _pictureScale};
    const Vec2 pivot = _alignment.pivot();
    const Vec3 scale = transform().lossyScale();
    const Vec2 box{boxSize.x * std::abs(scale.x), boxSize.y * std::abs(scale.y)};
    // The box is centred on the object's position and the text slides within it: in a box 4 wide,
    // text 1 wide starts at -2 for Left and at 1 for Right. Without a box the text's own pivot
    // point sits on the position.
    const Vec2 origin = box.x > 0 ? Vec2{-box.x / 2 + (box.x - size.x) * pivot.x, -box.y / 2 + (box.y - size.y) * pivot.y}
                                  : Vec2{-size.x * pivot.x, -size.y * pivot.y};
    const Vec2 p = transform().position().xy();
    return Rect{p.x + origin.x, p.y + origin.y, size.x, size.y};
}

void TextMesh::submit(DrawList& list, const CameraView& view) {
    // reshape has to run before worldBounds, which measures the picture it makes.
    if (tint.a <= 0 || !reshape(view.pixelsPerUnit())) return;
    const auto bounds = worldBounds();
    // Also keeps the pivot divisions below from dividing by zero.
    if (!bounds || bounds->width <= 0 || bounds->height <= 0) return;
    const Vec2 position = transform().position().xy();
    DrawItem item;
    item.texture = _picture.get();
    item.color = tint;
    item.source = {0, 0, static_cast<float>(_picture->width()), static_cast<float>(_picture->height())};
    item.anchor = view.worldToScreen(position);
    item.size = {static_cast<float>(_picture->width()), static_cast<float>(_picture->height())};
    // The object's position is the point it turns about.
    item.pivot = {(position.x - bounds->x) / bounds->width, (position.y - bounds->y) / bounds->height};
    item.rotation = transform().rotation();
    list.addQuad(key(drawSerial()), item);
}

// The alignment is exposed as its name, which is why Awake has to parse it.
void TextMesh::describe(TypeInfoBuilder<TextMesh>& t) {
    t.field("text", &TextMesh::text)
        .field("font", &TextMesh::font)
        .field("fontSize", &TextMesh::fontSize)
        .field("color", &TextMesh::tint)
        .field("alignment", &TextMesh::_alignmentName)
        .field("boxSize", &TextMesh::boxSize)
        .field("sortingLayerName", &TextMesh::_layerName)
        .field("sortingOrder", &TextMesh::_order);
}

} // namespace engine
