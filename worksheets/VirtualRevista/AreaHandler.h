#pragma once
// One clickable area of a magazine spread: darkens while the pointer is over it and reports a
// click as an exercise to open ("Fisa{page}Game{number}" with its intro pictures) or a detail
// picture to show.

#include "worksheets/VirtualRevista/PageAreaDefinition.h"

#include "OzaUtils/Events/MouseEventType.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

class AreaHandler : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "AreaHandler";
    static constexpr const char* sortingLayer = "layer5";

    engine::Ref<engine::SpriteRenderer> areaRenderer;
    engine::Ref<engine::BoxCollider2D> areaCollider;
    // Raised before a handler of the authoring tool destroys itself.
    engine::Event<> OnAreaDestroy;
    // (page, number on the spread)
    engine::Event<int, int> OnImageClick;
    // (scene, left intro picture, right intro picture)
    engine::Event<const std::string&, const std::string&, const std::string&> OnGameCLick;
    float overAlpha = 0.2f;
    float defaultAlpha = 0;
    PageAreaDefinition areaDefinition;
    // The spread's file page number; -1 for areas of the authoring tool.
    int pageNumber = -1;
    // From 1.
    int indexOnPage = 0;

    // indexOnPage: the area's index in its file, from 0.
    void Init(const PageAreaDefinition& definition, int pageNumber, int indexOnPage);
    void HandleArea(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void RenderOverlay(float alpha);
    // The page of the spread the area lies on.
    int AreaPage() const;
    // "Fisa{page}Game{number}".
    std::string GameSceneName() const;
};
