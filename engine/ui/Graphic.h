#pragma once
// Something a canvas draws in its rect: images and texts. A graphic is drawn by its canvas, in
// hierarchy order (parents below children), never by the render system directly; it is still a
// Drawable so that whatever asks an object for its visible bounds (the script driver's
// `click NAME`) finds UI elements like sprites. A raycast target takes the UI pointer.

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/Tinted.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component, public Drawable, public Tinted {
public:
    Color tint = Color::white();
    bool raycastTarget = true;

    Color color() const override { return tint; }
    void setColor(Color c) override { tint = c; }
    // Multiplies the colour while drawing: the look (normal, pressed, ...) of a selectable.
    void setStateTint(Color c) { _stateTint = c; }
    Color stateTint() const { return _stateTint; }
    Color drawColor() const;

    RectTransform& rectTransform() const { return RectTransform::of(gameObject()); }

    // The world rectangle the rect covers on the screen, through the main camera.
    std::optional<Rect> worldBounds() const override;
    // Draws with the place in the order and the clip rectangle its canvas gave it (prepare).
    void submit(DrawList& list, const CameraView& view) final;
    // Called by the canvas before submit: its sort key, the masks' clip and its scale factor.
    void prepare(const SortKey& key, Rect clip, float scale);

protected:
    virtual void draw(DrawList& list, const SortKey& key, Rect screen, Rect clip, float scale) = 0;

private:
    Color _stateTint = Color::white();
    SortKey _key;
    Rect _clip;
    float _scale = 1;
};

} // namespace engine
