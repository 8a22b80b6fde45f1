#pragma once
// A clickable rectangle of the framework's area files: darkens while the pointer is over it and
// reports its metadata text when clicked.

#include "OzaUtils/Events/MouseEventType.h"
#include "OzaUtils/Interface/VirtualRevista/Areas/AreaRect.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeInfo.h"

#include <string>

namespace OzaUtils::Interface::VirtualRevista::Areas {

class ClickablePageArea : public engine::Component {
public:
    engine::Event<const std::string&> OnAreaClick;
    engine::Event<const std::string&> OnAreaOver;
    engine::Event<> OnAreaExit;
    // Suppresses the three events; the overlay still reacts.
    bool OverrideMouseEvents = false;
    engine::Ref<engine::SpriteRenderer> AreaRenderer;
    engine::Vec4 OverlayColorVector{0.25f, 0.25f, 0.25f, 0.25f};
    bool CaptureEvents = true;

    const std::string& Metadata() const { return _Metadata; }

    // The object goes to the rectangle's centre.
    void InitArea(const AreaRect& rect, const std::string& metadata);
    void ShowOverlay(bool show);
    void OnBookAreaClick(engine::GameObject& target, OzaUtils::Events::MouseEventType type);

    void Start() override;

    static void describe(engine::TypeInfoBuilder<ClickablePageArea>& t) {
        t.field("OverrideMouseEvents", &ClickablePageArea::OverrideMouseEvents)
            .field("OverlayColorVector", &ClickablePageArea::OverlayColorVector)
            .field("CaptureEvents", &ClickablePageArea::CaptureEvents);
    }

private:
    std::string _Metadata;
};

} // namespace OzaUtils::Interface::VirtualRevista::Areas
