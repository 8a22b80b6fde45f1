/*
 * Passes the flag to the button on the same object; an object without one is left alone.
 */
#include "OzaUtils/Interface/VirtualRevista/ContentButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace OzaUtils::Interface::VirtualRevista {

void ContentButton::SetInteractive(bool interactive) {
    if (auto* button = gameObject().getComponent<engine::Button>()) button->interactable = interactive;
}

} // namespace OzaUtils::Interface::VirtualRevista
