/*
 * Turns a rectangle into an object with an overlay sprite and a collider, and passes its mouse
 * events on. InitArea places and sizes the object and stores the metadata; Start subscribes
 * OnBookAreaClick, which raises the public events and switches the overlay through its tint.
 */
#include "OzaUtils/Interface/VirtualRevista/Areas/ClickablePageArea.h"

#include "OzaUtils/Events/MouseEventProccessor.h"
#include "OzaUtils/Events/MouseEventSystem.h"
#include "OzaUtils/Interface/VirtualRevista/Areas/AreaOverlay.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace OzaUtils::Interface::VirtualRevista::Areas {

using OzaUtils::Events::MouseEventType;

void ClickablePageArea::InitArea(const AreaRect& rect, const std::string& metadata) {
    _Metadata = metadata;
    const float x = rect.x, y = rect.y, width = rect.width, height = rect.height;
    // x, y is the corner, so half the size is added: x 1 with width 2 gives 2, and y -2 with
    // height 1 gives -1.5.
    transform().setPosition({x + width / 2, y + height / 2, 0});
    auto* renderer = gameObject().addComponent<engine::SpriteRenderer>();
    renderer->sprite = CutAreaOverlay(width, height);
    renderer->setSortingLayerName("Default");
    renderer->setSortingOrder(1);
    // Fully transparent until ShowOverlay sets the overlay colour.
    renderer->tint = {0, 0, 0, 0};
    AreaRenderer = renderer;
    // A negative width or height still gives a collider of positive size.
    gameObject().addComponent<engine::BoxCollider2D>()->setSize({std::abs(width), std::abs(height)});
}

void ClickablePageArea::Start() {
    auto* events = gameObject().addComponent<OzaUtils::Events::MouseEventSystem>();
    events->MouseEvent.subscribe([this](engine::GameObject& target, MouseEventType type) { OnBookAreaClick(target, type); },
                                 *this);
    OzaUtils::Events::MouseEventProccessor::Instance()->captureMouseMouveEvents = true;
}

void ClickablePageArea::ShowOverlay(bool show) {
    if (!AreaRenderer) return;
    const engine::Vec4& c = OverlayColorVector;
    AreaRenderer->tint = show ? engine::Color{c.x, c.y, c.z, c.w} : engine::Color{0, 0, 0, 0};
}

void ClickablePageArea::OnBookAreaClick(engine::GameObject&, MouseEventType type) {
    // Cuts off both the events and the overlay, unlike OverrideMouseEvents.
    if (!CaptureEvents) return;
    switch (type) {
    case MouseEventType::OVER:
        if (!OverrideMouseEvents) OnAreaOver.raise(_Metadata);
        ShowOverlay(true);
        break;
    case MouseEventType::EXIT:
        if (!OverrideMouseEvents) OnAreaExit.raise();
        ShowOverlay(false);
        break;
    case MouseEventType::CLICK:
        if (!OverrideMouseEvents) OnAreaClick.raise(_Metadata);
        break;
    default:
        break;
    }
}

} // namespace OzaUtils::Interface::VirtualRevista::Areas
