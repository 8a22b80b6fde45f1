/*
 * Turns a click into a change to the magazine scene, either when called directly or through a
 * subscription to an object's mouse events.
 */
#include "worksheets/VirtualRevista/MagazineLink.h"

#include "OzaUtils/Events/MouseEventSystem.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"

namespace MagazineLink {

void OpenMagazine(OzaUtils::Events::MouseEventType type) {
    auto& navigator = OzaUtils::Interface::Navigation::Navigator::getInstance();
    if (type != OzaUtils::Events::MouseEventType::CLICK || navigator.isLoading()) return;
    navigator.LoadLevel(MAGAZINE_SCENE);
}

void OpenMagazineOnClick(engine::GameObject& object, const engine::Object& owner) {
    auto* events = object.getComponent<OzaUtils::Events::MouseEventSystem>();
    // A component already on the object is reused, so subscriptions made through it by others stay
    // in place.
    if (!events) events = object.addComponent<OzaUtils::Events::MouseEventSystem>();
    events->MouseEvent.subscribe([](engine::GameObject&, OzaUtils::Events::MouseEventType type) { OpenMagazine(type); },
                                 owner);
}

} // namespace MagazineLink
