#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

// Normalised position along one axis of content inside a view (0 = start, 1 = end).
float fraction(float contentStart, float contentExtent, float viewStart, float viewExtent) {
    const float room = contentExtent - viewExtent;
    return room <= 0 ? 0 : std::clamp((viewStart - contentStart) / room, 0.0f, 1.0f);
}

// How far content may move along an axis: it covers the view, or sits at its start (top for
// vertical lists, whose start is their top edge).
float clampMove(float move, float contentStart, float contentExtent, float viewStart, float viewExtent, bool fromEnd) {
    if (contentExtent <= viewExtent) {
        const float target = fromEnd ? viewStart + viewExtent - contentExtent : viewStart;
        return target - contentStart;
    }
    const float low = viewStart + viewExtent - contentExtent - contentStart;  // content's far edge at the view's
    const float high = viewStart - contentStart;
    return std::clamp(move, low, high);
}

} // namespace

Rect ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v->rect();
    return RectTransform::of(gameObject()).rect();
}

float ScrollRect::scale() const {
    Canvas* canvas = RectTransform::of(gameObject()).canvas();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return {};
    const Rect r = c->rect(), v = viewRect();
    return {fraction(r.x, r.width, v.x, v.width), fraction(r.y, r.height, v.y, v.height)};
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect r = c->rect(), v = viewRect();
    const Vec2 target{v.x - std::clamp(position.x, 0.0f, 1.0f) * (r.width - v.width),
                      v.y - std::clamp(position.y, 0.0f, 1.0f) * (r.height - v.height)};
    moveBy({horizontal ? target.x - r.x : 0, vertical ? target.y - r.y : 0});
}

void ScrollRect::moveBy(Vec2 pixels) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect r = c->rect();
    const Rect v = viewRect();
    const Vec2 before = normalizedPosition();
    const Vec2 move{horizontal ? clampMove(pixels.x, r.x, r.width, v.x, v.width, false) : 0,
                    vertical ? clampMove(pixels.y, r.y, r.height, v.y, v.height, true) : 0};
    if (move.x == 0 && move.y == 0) return;
    c->anchoredPosition = c->anchoredPosition + move / scale();
    // The rect follows at once, so several moves in one frame add up; children follow at layout.
    r.x += move.x;
    r.y += move.y;
    c->setRect(r);
    showOnScrollbars();
    if (normalizedPosition() != before) onValueChanged.raise(normalizedPosition());
}

void ScrollRect::beginDrag(const PointerEvent&) {
    if (RectTransform* c = content.get()) _dragStartPosition = c->anchoredPosition;
}

void ScrollRect::drag(const PointerEvent& e) {
    RectTransform* c = content.get();
    if (!c) return;
    // Follow the pointer from where the press began, so the content stays under the finger.
    const Vec2 wanted = _dragStartPosition + (e.position - e.pressPosition) / scale();
    moveBy((wanted - c->anchoredPosition) * scale());
}

void ScrollRect::Start() {
    auto follow = [this](Ref<Scrollbar>& bar, bool isVertical) {
        if (Scrollbar* s = bar.get())
            s->onValueChanged.subscribe(
                [this, isVertical](float value) {
                    const Vec2 now = normalizedPosition();
                    setNormalizedPosition(isVertical ? Vec2{now.x, value} : Vec2{value, now.y});
                },
                *this);
    };
    follow(horizontalScrollbar, false);
    follow(verticalScrollbar, true);
}

void ScrollRect::LateUpdate() { showOnScrollbars(); }

void ScrollRect::showOnScrollbars() {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect r = c->rect(), v = viewRect();
    const Vec2 position = normalizedPosition();
    if (Scrollbar* s = horizontalScrollbar.get()) {
        s->setSize(r.width > 0 ? std::min(1.0f, v.width / r.width) : 1);
        s->setValueWithoutNotify(position.x);
    }
    if (Scrollbar* s = verticalScrollbar.get()) {
        s->setSize(r.height > 0 ? std::min(1.0f, v.height / r.height) : 1);
        s->setValueWithoutNotify(position.y);
    }
}

} // namespace engine
