/*
 * Hands clicks on the book to MagazineLink, which opens the magazine; with no book set, Start
 * wires nothing.
 */
#include "worksheets/VirtualRevista/FiseInterface.h"

#include "worksheets/VirtualRevista/MagazineLink.h"

void FiseInterface::Start() {
    if (_book) MagazineLink::OpenMagazineOnClick(*_book, *this);
}

void FiseInterface::InterfaceBookClick(engine::GameObject&, OzaUtils::Events::MouseEventType type) {
    MagazineLink::OpenMagazine(type);
}
