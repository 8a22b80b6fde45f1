/*
 * Connects the magazine viewer, the clickable areas, the contents panel and the scene's buttons.
 * Start wires the events; once the viewer is initialised, each page change loads the shown
 * spread's areas and subscribes to their clicks. A game click stores the spread and its pictures
 * in LoadHelper before the scene changes, and the next run of this scene takes the stored page,
 * where -1 means none. Input is held back by two separate switches: blockMouseEvents for detail
 * pictures and the event processor's capture setting for the contents panel.
 */
#include "worksheets/VirtualRevista/VirtualRevistaController.h"

#include "worksheets/Intro/LoadHelper.h"
#include "worksheets/VirtualRevista/PageController.h"

#include "OzaUtils/Events/MouseEventProccessor.h"
#include "OzaUtils/Events/MouseEventSystem.h"
#include "OzaUtils/Interface/Navigation/Navigator.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopLauncher.h"
#include "engine/platform/Paths.h"

#include <system_error>

using OzaUtils::Events::MouseEventProccessor;
using OzaUtils::Events::MouseEventType;
using OzaUtils::Interface::Navigation::Navigator;

namespace {

void listen(engine::GameObject& object, const engine::Object& owner,
            std::function<void(engine::GameObject&, MouseEventType)> handler) {
    auto* events = object.getComponent<OzaUtils::Events::MouseEventSystem>();
    if (!events) events = object.addComponent<OzaUtils::Events::MouseEventSystem>();
    events->MouseEvent.subscribe(std::move(handler), owner);
}

} // namespace

void VirtualRevistaController::Awake() {
    // A remembered page is opened later by OnViewerInitialized, so the viewer's automatic load is
    // turned off here, ahead of Start.
    if (LoadHelper::pageNumber != -1 && _vRevista) _vRevista->autoLoad = false;
}

void VirtualRevistaController::Start() {
    if (isActiveAndEnabled() && _vRevista) {
        MouseEventProccessor::Instance()->captureMouseMouveEvents = true;
        _vRevista->SubscribeInitialized([this] { OnViewerInitialized(); }, *this);
    }
    if (_printableVersionButton) _printableVersionButton->setActive(false);
    for (auto& definition : _contentDefinition) {
        definition.Init(*this);
        definition.OnItemClickDelegate->subscribe([this](int page) { OnItemClick(page); }, *this);
    }
    if (_contentButton)
        listen(*_contentButton, *this, [this](engine::GameObject& t, MouseEventType type) { OpenContent(t, type); });
    if (_contentCloseButton) _contentCloseButton->onClick.subscribe([this] { OnContentHide(); }, *this);
    if (_backButton) listen(*_backButton, *this, [this](engine::GameObject& t, MouseEventType type) { DoBack(t, type); });
    if (_printableVersionButton)
        listen(*_printableVersionButton, *this,
               [this](engine::GameObject& t, MouseEventType type) { OnPrintableButtonClick(t, type); });
}

void VirtualRevistaController::OnViewerInitialized() {
    _vRevista->DetailedViewEnabled.subscribe([this](bool state) { OnDetailViewClosed(state); }, *this);
    // Table-of-contents entries and chapters may name the odd page of a spread, which has no
    // page-area file of its own: the areas are those of the spread actually shown.
    _vRevista->PageChanged.subscribe([this](int) {
        if (const auto* shown = _vRevista->CurrentDefinition(); shown && !shown->pageNumbers.empty())
            LoadPageMedatada(shown->pageNumbers.front());
    }, *this);
    // With no remembered page, the areas of the first spread are loaded directly, without waiting
    // for a page change. An empty page list loads nothing.
    if (LoadHelper::pageNumber == -1) {
        const auto& pages = _vRevista->pages;
        if (!pages.empty() && !pages.front().pageNumbers.empty()) LoadPageMedatada(pages.front().pageNumbers.front());
        return;
    }
    // Copied and reset before the page is opened, so the value serves once; a later visit without
    // a new game click begins at the first spread.
    const int remembered = LoadHelper::pageNumber;
    LoadHelper::pageNumber = -1;
    // The page change loads the spread's areas through the subscription above.
    if (!_vRevista->LoadPage(remembered)) LoadPageMedatada(remembered);
    if (_vRevista->pageNumberField) _vRevista->pageNumberField->setText(std::to_string(remembered));
}

void VirtualRevistaController::LoadPageMedatada(int pageIndex) {
    if (!PageController::Instance()->LoadPageMetadata(pageIndex)) {
        engine::Log::info("No metadata found!");
        // A failed load leaves the old handlers in place, and they belong to the spread just left.
        // Without this call their clicks would act on a page that is no longer shown.
        PageController::DestroyAllAreaHandlers();
        return;
    }
    engine::Log::info("Loading page metadata! page: " + std::to_string(pageIndex));
    // A successful load has just made these handlers anew, so each one is subscribed once and no
    // click is reported twice.
    for (AreaHandler* handler : PageController::Instance()->AreaHandlers()) {
        handler->OnImageClick.subscribe([this](int page, int index) { AreaHandler_OnImageClick(page, index); }, *this);
        handler->OnGameCLick.subscribe([this](const std::string& game, const std::string& left, const std::string& right) {
            AreaHandler_OnGameCLick(game, left, right);
        }, *this);
    }
    // The log names sheets one higher than the page numbers: pageIndex 4 gives "fisa5,fisa6".
    engine::Log::info(std::string("Loaded: ") + SHEET + std::to_string(pageIndex + 1) + "," + SHEET +
                      std::to_string(pageIndex + 2));
}

void VirtualRevistaController::AreaHandler_OnGameCLick(const std::string& game, const std::string& leftImage,
                                                       const std::string& rightImage) {
    // All the LoadHelper fields are filled before LoadLevel, as they carry the choice over to the
    // next scene. Without a viewer the page becomes -1, which reads as nothing remembered on
    // return.
    LoadHelper::pageNumber = _vRevista ? _vRevista->CurrentPageNumber() : -1;
    LoadHelper::_leftImage = leftImage;
    LoadHelper::_rightImage = rightImage;
    LoadHelper::selectedGameName = game;
    Navigator::getInstance().LoadLevel("Intro");
}

void VirtualRevistaController::AreaHandler_OnImageClick(int pageNumber, int indexOnPage) {
    // Set here directly, before the picture is shown; OnDetailViewClosed lifts the block when the
    // viewer reports the detail view closed.
    PageController::Instance()->blockMouseEvents = true;
    if (_vRevista) {
        if (_vRevista->detailViewHolder) _vRevista->detailViewHolder->setActive(true);
        // The picture is named after the page and the area's index, so area 2 of page 4 loads
        // "4_2" from the viewer's detail folder.
        if (_vRevista->detailView)
            _vRevista->detailView->sprite = _vRevista->LoadSprite(
                _vRevista->detailLocationInResources, std::to_string(pageNumber) + "_" + std::to_string(indexOnPage));
    }
    showTargets(false);
}

void VirtualRevistaController::showTargets(bool show) {
    for (auto& target : _targetsToDisable)
        if (target) target->setActive(show);
    if (_gameCloseButton) _gameCloseButton->setActive(show);
}

void VirtualRevistaController::OnDetailViewClosed(bool state) {
    // A zone's detail picture opening covers the areas as well: they stay blocked until it closes.
    PageController::Instance()->blockMouseEvents = state;
    showTargets(!state);
}

void VirtualRevistaController::OpenContent(engine::GameObject&, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    // Capture stays off for as long as the panel is open. OnContentHide is the counterpart that
    // turns it on again, both after choosing an entry and after the close button.
    MouseEventProccessor::Instance()->setCaptureEvents(false);
    if (_content) _content->setActive(true);
    if (_vRevista && _vRevista->IsDetailViewShown()) {
        // Closed through the viewer, so that it lets the pages turn again.
        if (_vRevista->detailViewBackButton) _vRevista->DoCloseDetails(*_vRevista->detailViewBackButton, MouseEventType::CLICK);
        else _vRevista->detailViewHolder->setActive(false);
        // Hiding the holder directly, as the else branch does, bypasses the viewer's closing step,
        // so the block is lifted and the targets are shown here. After DoCloseDetails, repeating
        // the same values does no harm.
        PageController::Instance()->blockMouseEvents = false;
        showTargets(true);
    }
}

void VirtualRevistaController::OnItemClick(int pageNumber) {
    // The entries count four lower than the viewer's pages: entry 6 asks for page 10. The number
    // may fall on either page of a spread, since the PageChanged subscription works out which area
    // file belongs to it.
    if (_vRevista) _vRevista->LoadContentPage(pageNumber + 4);
    OnContentHide();
}

void VirtualRevistaController::OnContentHide() {
    if (_content) _content->setActive(false);
    startRoutine(CaptureEventsAtEndOfFrame());
}

engine::Routine VirtualRevistaController::CaptureEventsAtEndOfFrame() {
    // Waiting for the end of the frame keeps the click that closed the panel from also being
    // captured for whatever lies under it.
    co_await engine::EndOfFrame{};
    MouseEventProccessor::Instance()->setCaptureEvents(true);
}

void VirtualRevistaController::DoBack(engine::GameObject&, MouseEventType type) {
    // A second click during a running scene change is dropped, so the change is requested once.
    if (type != MouseEventType::CLICK || Navigator::getInstance().isLoading()) return;
    if (_vRevista) _vRevista->canNavigate = false;
    Navigator::getInstance().LoadLevel("Interface");
}

std::filesystem::path VirtualRevistaController::PrintableSheetPath(int pageNumber) {
    // Left page 4 gives "Fisa 5_6.pdf" inside the PrintableSheets folder. The path is only put
    // together here; the caller checks that the file exists.
    const std::string name = "Fisa " + std::to_string(pageNumber + 1) + "_" + std::to_string(pageNumber + 2);
    return engine::Paths::persistentData() / PRINTABLE_FOLDER / (name + PRINTABLE_EXTENSION);
}

void VirtualRevistaController::OnPrintableButtonClick(engine::GameObject&, MouseEventType type) {
    if (type != MouseEventType::CLICK || !_vRevista) return;
    const std::filesystem::path sheet = PrintableSheetPath(_vRevista->CurrentPageNumber());
    std::error_code error;
    // The overload with an error code returns false instead of throwing, so an unreadable folder
    // ends in the same log message as a missing sheet.
    if (!std::filesystem::is_regular_file(sheet, error)) {
        engine::Log::error("Printable sheet not found: " + sheet.string());
        return;
    }
    engine::DesktopLauncher::open(sheet.string());
}
