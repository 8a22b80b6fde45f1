/*
 * Subscribes the component's own object at start, so that clicking it loads the magazine scene.
 */
#include "worksheets/VirtualRevista/VRevistaGameCloseButton.h"

#include "worksheets/VirtualRevista/MagazineLink.h"

void VRevistaGameCloseButton::Start() { MagazineLink::OpenMagazineOnClick(gameObject(), *this); }

void VRevistaGameCloseButton::DoCloseGame(engine::GameObject&, OzaUtils::Events::MouseEventType type) {
    MagazineLink::OpenMagazine(type);
}
