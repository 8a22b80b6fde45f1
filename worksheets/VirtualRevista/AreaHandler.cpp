/*
 * Builds a clickable rectangle from a page area definition and turns mouse events on it into a
 * darkening overlay or a raised event. Init must run first: it adds the collider, renderer and
 * mouse events, and stores the numbers from which AreaPage and GameSceneName work out the target.
 * HandleArea then picks the event by page number and area type.
 */
#include "worksheets/VirtualRevista/AreaHandler.h"

#include "worksheets/VirtualRevista/PageController.h"

#include "OzaUtils/Events/MouseEventSystem.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"
#include "OzaUtils/Interface/VirtualRevista/Areas/AreaOverlay.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <cmath>

using OzaUtils::Events::MouseEventType;

void AreaHandler::Init(const PageAreaDefinition& definition, int pageNumber_, int indexOnPage_) {
    areaDefinition = definition;
    pageNumber = pageNumber_;
    // The file index counts from 0 and the scene names from 1, so the first area becomes number 1.
    indexOnPage = indexOnPage_ + 1;
    const PageAreaRect& area = definition.area;
    areaCollider = gameObject().addComponent<engine::BoxCollider2D>();
    // Width and height may be negative in the definition; the collider takes their magnitudes.
    areaCollider->setSize({std::abs(area.width), std::abs(area.height)});
    transform().setPosition({area.x, area.y, 0});
    areaRenderer = gameObject().addComponent<engine::SpriteRenderer>();
    areaRenderer->sprite = OzaUtils::Interface::VirtualRevista::Areas::CutAreaOverlay(area.width, area.height);
    areaRenderer->setSortingLayerName(sortingLayer);
    // Starts fully transparent: the area can be clicked but is not seen until the pointer enters.
    areaRenderer->tint = {0, 0, 0, 0};
    auto* events = gameObject().addComponent<OzaUtils::Events::MouseEventSystem>();
    events->MouseEvent.subscribe([this](engine::GameObject& target, MouseEventType type) { HandleArea(target, type); },
                                 *this);
}

// pageNumber is the left page of the spread. With 4, an area on the left gives 4 and one on the
// right gives 5.
int AreaHandler::AreaPage() const { return areaDefinition.side == PageSide::LEFT ? pageNumber : pageNumber + 1; }

std::string AreaHandler::GameSceneName() const {
    // With pageNumber 4, the file's third area lying on the right gives "Fisa5Game3".
    return "Fisa" + std::to_string(AreaPage()) + "Game" + std::to_string(indexOnPage);
}

void AreaHandler::RenderOverlay(float alpha) {
    if (areaRenderer) areaRenderer->tint = {0, 0, 0, alpha};
}

void AreaHandler::HandleArea(engine::GameObject&, MouseEventType type) {
    if (OzaUtils::Interface::Navigation::Navigator::getInstance().isLoading() ||
        PageController::Instance()->blockMouseEvents)
        return;
    switch (type) {
    case MouseEventType::OVER:
    case MouseEventType::ENTER:
        RenderOverlay(overAlpha);
        break;
    case MouseEventType::EXIT:
        RenderOverlay(defaultAlpha);
        break;
    case MouseEventType::CLICK:
        if (pageNumber == -1) {
            // Raised before the destruction, so listeners still find the handler; the return then
            // skips the overlay work below.
            OnAreaDestroy.raise();
            engine::destroy(&gameObject());
            return;
        }
        if (areaDefinition.type == PageAreaType::IMAGE) OnImageClick.raise(AreaPage(), indexOnPage);
        else OnGameCLick.raise(GameSceneName(), areaDefinition.leftImage, areaDefinition.rightImage);
        // Clears the darkening at the click, without waiting for an EXIT.
        RenderOverlay(defaultAlpha);
        break;
    default:
        break;
    }
}
