#pragma once
// The magazine scene's controller: loads the clickable areas of every spread the viewer shows,
// starts an exercise through the Intro (remembering the spread in LoadHelper), shows the detail
// picture of an image area, and reopens the remembered spread when the child comes back.

#include "worksheets/VirtualRevista/ContentDefinition.h"

#include "OzaUtils/Events/MouseEventType.h"
#include "OzaUtils/Interface/VirtualRevista/VirtualRevista.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"

#include <filesystem>
#include <string>
#include <vector>

class VirtualRevistaController : public engine::Component {
public:
    static constexpr const char* SHEET = "fisa";
    static constexpr const char* PRINTABLE_FOLDER = "PrintableSheets";
    static constexpr const char* PRINTABLE_EXTENSION = ".pdf";

    std::vector<ContentDefinition> _contentDefinition;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::GameObject> _contentButton;
    // Closes the panel without choosing an entry.
    engine::Ref<engine::Button> _contentCloseButton;
    engine::Ref<engine::GameObject> _backButton;
    engine::Ref<engine::GameObject> _printableVersionButton;
    // Hidden while a detail picture is shown.
    std::vector<engine::Ref<engine::GameObject>> _targetsToDisable;
    engine::Ref<OzaUtils::Interface::VirtualRevista::VirtualRevista> _vRevista;
    // The scene's close button; hidden while a detail picture is shown.
    engine::Ref<engine::GameObject> _gameCloseButton;

    void LoadPageMedatada(int pageIndex);
    void AreaHandler_OnGameCLick(const std::string& game, const std::string& leftImage, const std::string& rightImage);
    void AreaHandler_OnImageClick(int pageNumber, int indexOnPage);
    // The viewer's detail view opened (true) or closed (false).
    void OnDetailViewClosed(bool state);
    void OpenContent(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void OnItemClick(int pageNumber);
    void OnContentHide();
    void DoBack(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void OnPrintableButtonClick(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    // The printable sheets of the spread whose left page is p: "Fisa {p+1}_{p+2}" in the app's data folder.
    static std::filesystem::path PrintableSheetPath(int pageNumber);

    void Awake() override;
    void Start() override;

    static void describe(engine::TypeInfoBuilder<VirtualRevistaController>& t) {
        t.field("_contentDefinition", &VirtualRevistaController::_contentDefinition)
            .field("_content", &VirtualRevistaController::_content)
            .field("_contentButton", &VirtualRevistaController::_contentButton)
            .field("_contentCloseButton", &VirtualRevistaController::_contentCloseButton)
            .field("_backButton", &VirtualRevistaController::_backButton)
            .field("_printableVersionButton", &VirtualRevistaController::_printableVersionButton)
            .field("_targetsToDisable", &VirtualRevistaController::_targetsToDisable)
            .field("_vRevista", &VirtualRevistaController::_vRevista)
            .field("_gameCloseButton", &VirtualRevistaController::_gameCloseButton);
    }

private:
    void OnViewerInitialized();
    void showTargets(bool show);
    engine::Routine CaptureEventsAtEndOfFrame();
};
