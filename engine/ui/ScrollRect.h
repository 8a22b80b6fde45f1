#pragma once
// A scroll view: a content rect moved inside a viewport (masked with a RectMask) by dragging,
// kept inside it (clamped), with scroll bars that follow and drive it. Normalised positions
// are 0..1: 0 at the left and at the bottom, 1 at the right and at the top.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
public:
    Event<Vec2> onValueChanged;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rect when not set
    bool horizontal = false, vertical = true;
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

    bool isInteractive() const override { return isActiveAndEnabled(); }
    bool handlesDrag() const override { return true; }
    void beginDrag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;

    void Start() override;
    void LateUpdate() override;

    static void describe(TypeInfoBuilder<ScrollRect>& t) {
        t.field("content", &ScrollRect::content)
            .field("viewport", &ScrollRect::viewport)
            .field("horizontal", &ScrollRect::horizontal)
            .field("vertical", &ScrollRect::vertical)
            .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
            .field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    }

private:
    Rect viewRect() const;
    float scale() const;
    // Moves the content by screen pixels, kept inside the viewport.
    void moveBy(Vec2 pixels);
    void showOnScrollbars();

    Vec2 _dragStartPosition;  // content's anchored position when the drag began
};

} // namespace engine
