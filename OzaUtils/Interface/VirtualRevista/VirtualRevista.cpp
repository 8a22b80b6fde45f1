/*
 * Shows the magazine one spread at a time. The page field, the next and previous buttons, the
 * chapter buttons and the table of contents all end in LoadPage, which sets
 * currentDefinitionIndex, lets DoCache load the pictures and ShowCurrentDef hand the spread to the
 * renderer, then raises PageChanged. The page field also holds the position that stepping starts
 * from. Hovering and clicking on the page zones look up details of the current spread, while
 * _blockPreview and canNavigate lock input during the contents and the detail view.
 */
#include "OzaUtils/Interface/VirtualRevista/VirtualRevista.h"

#include "OzaUtils/Events/MouseEventProccessor.h"
#include "OzaUtils/Events/MouseEventSystem.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace OzaUtils::Interface::VirtualRevista {
namespace {

using OzaUtils::Events::MouseEventType;

// The whole text as a whole number; none for empty or partly numeric text.
std::optional<int> parsePage(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    // from_chars accepts a minus sign but no plus, so the plus is skipped by hand. A number too
    // large for int is reported as an error and gives none.
    if (first < last && *first == '+') ++first;
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// Leads from either page of a spread to its even one: 5 gives 4. The inner + 2 keeps the remainder
// from being negative, so -1 gives -2.
int roundDownToEven(int n) { return n - (n % 2 + 2) % 2; }

} // namespace

void VirtualRevista::describe(engine::TypeInfoBuilder<VirtualRevista>& t) {
    t.field("useAtlas", &VirtualRevista::useAtlas)
        .field("imageType", &VirtualRevista::imageType)
        .field("spriteAtlas", &VirtualRevista::spriteAtlas)
        .field("pageColliders", &VirtualRevista::pageColliders)
        .field("doublePageRenderer", &VirtualRevista::doublePageRenderer)
        .field("previewImage", &VirtualRevista::previewImage)
        .field("autoLoad", &VirtualRevista::autoLoad)
        .field("neighboringPagesToCache", &VirtualRevista::neighboringPagesToCache)
        .field("pages", &VirtualRevista::pages)
        .field("pageNumberField", &VirtualRevista::pageNumberField)
        .field("nextBtn", &VirtualRevista::nextBtn)
        .field("prevBtn", &VirtualRevista::prevBtn)
        .field("nextChapterBtns", &VirtualRevista::nextChapterBtns)
        .field("prevChapterBtns", &VirtualRevista::prevChapterBtns)
        .field("previewFrame", &VirtualRevista::previewFrame)
        .field("canNavigate", &VirtualRevista::canNavigate)
        .field("hasContent", &VirtualRevista::hasContent)
        .field("chapterPageNumbers", &VirtualRevista::chapterPageNumbers)
        .field("content", &VirtualRevista::content)
        .field("contentButtons", &VirtualRevista::contentButtons)
        .field("contentCloseButton", &VirtualRevista::contentCloseButton)
        .field("contentOpenButton", &VirtualRevista::contentOpenButton)
        .field("detailViewHolder", &VirtualRevista::detailViewHolder)
        .field("detailView", &VirtualRevista::detailView)
        .field("detailViewBackButton", &VirtualRevista::detailViewBackButton)
        .field("doubleLocationInResources", &VirtualRevista::doubleLocationInResources)
        .field("detailLocationInResources", &VirtualRevista::detailLocationInResources)
        .field("blockPreview", &VirtualRevista::_blockPreview);
}

// Start raises _initialized once, so a handler that comes after it is run at once instead of
// waiting for an event that has passed.
void VirtualRevista::SubscribeInitialized(std::function<void()> handler, const engine::Object& owner) {
    if (isInitialized) {
        handler();
        return;
    }
    _initialized.subscribe(std::move(handler), owner);
}

void VirtualRevista::listen(engine::GameObject& object, PointerHandler handler) {
    auto* events = object.getComponent<OzaUtils::Events::MouseEventSystem>();
    if (!events) events = object.addComponent<OzaUtils::Events::MouseEventSystem>();
    events->MouseEvent.subscribe([this, handler](engine::GameObject& target, MouseEventType type) {
        (this->*handler)(target, type);
    }, *this);
}

// The flag belongs to the shared processor, so this also affects its other users, such as
// ClickablePageArea, whose Start turns it on.
void VirtualRevista::setPointerMoveEvents(bool on) {
    OzaUtils::Events::MouseEventProccessor::Instance()->captureMouseMouveEvents = on;
}

void VirtualRevista::Start() {
    if (previewFrame) previewFrame->setActive(false);
    // Must be known before the page field is filled below and before any typed number is clamped.
    if (!pages.empty() && !pages.front().pageNumbers.empty()) minPageNumber = pages.front().pageNumbers.front();
    for (auto& zone : pageColliders)
        if (zone) listen(*zone, &VirtualRevista::HandleMouseEvent);
    if (hasContent) {
        for (auto& button : contentButtons) {
            if (!button) continue;
            if (auto* canvasButton = button->gameObject().getComponent<engine::Button>()) {
                engine::Ref<ContentButton> entry = button;
                canvasButton->onClick.subscribe([this, entry] {
                    if (entry) LoadPage(entry->chapterPageIndex);
                }, *this);
            }
        }
        if (contentOpenButton) listen(*contentOpenButton, &VirtualRevista::OpenContent);
        if (contentCloseButton) contentCloseButton->onClick.subscribe([this] { startRoutine(CloseContent(0.5)); }, *this);
    }
    if (pageNumberField) {
        pageNumberField->onEndEdit.subscribe([this](const std::string& value) { InputFieldEndEdit(value); }, *this);
        setFieldText(minPageNumber);
    }
    setPointerMoveEvents(true);
    // Runs before maxPageNumber is set below; LoadPage can do so because it does not clamp.
    if (autoLoad && !pages.empty() && !pages.front().pageNumbers.empty()) LoadPage(pages.front().pageNumbers.front());
    // Buttons are paired by index; extras in the longer list stay unwired.
    for (size_t i = 0; i < nextBtn.size() && i < prevBtn.size(); ++i)
        wireButtonPair(nextBtn[i], prevBtn[i], [this] { GoNext(); }, [this] { GoPrev(); }, &VirtualRevista::DoNextClick,
                       &VirtualRevista::DoPrevClick);
    if (detailViewBackButton) listen(*detailViewBackButton, &VirtualRevista::DoCloseDetails);
    // The last spread's first page, so that a final single page stays reachable too.
    if (!pages.empty() && !pages.back().pageNumbers.empty()) maxPageNumber = pages.back().pageNumbers.front();
    SetupChapterNavigation();
    _initialized.raise();
    isInitialized = true;
}

void VirtualRevista::wireButtonPair(const engine::Ref<engine::GameObject>& forward,
                                    const engine::Ref<engine::GameObject>& back, std::function<void()> forwardAction,
                                    std::function<void()> backAction, PointerHandler forwardHandler,
                                    PointerHandler backHandler) {
    if (!forward || !back) return;
    // The forward object alone decides the kind: if it is a canvas button, back is wired only when
    // it is one too; otherwise both listen for raw pointer events.
    if (auto* button = forward->getComponent<engine::Button>()) {
        button->onClick.subscribe(std::move(forwardAction), *this);
        if (auto* backButton = back->getComponent<engine::Button>()) backButton->onClick.subscribe(std::move(backAction), *this);
    } else {
        listen(*forward, forwardHandler);
        listen(*back, backHandler);
    }
}

void VirtualRevista::SetupChapterNavigation() {
    if (!chapterPageNumbers.empty() && !nextChapterBtns.empty()) {
        for (size_t i = 0; i < nextChapterBtns.size() && i < prevChapterBtns.size(); ++i)
            wireButtonPair(nextChapterBtns[i], prevChapterBtns[i], [this] { GoChapter(1); }, [this] { GoChapter(-1); },
                           &VirtualRevista::DoNextChapterClick, &VirtualRevista::DoPrevChapterClick);
        return;
    }
    for (auto* buttons : {&nextChapterBtns, &prevChapterBtns})
        for (auto& button : *buttons)
            if (button) button->setActive(false);
}

// Points into pages, so the result must not be kept across a change of that list. Null when the
// index names no spread.
const PageDefinition* VirtualRevista::CurrentDefinition() const {
    if (currentDefinitionIndex < 0 || currentDefinitionIndex >= static_cast<int>(pages.size())) return nullptr;
    return &pages[static_cast<size_t>(currentDefinitionIndex)];
}

bool VirtualRevista::IsDetailViewShown() const { return detailViewHolder && detailViewHolder->activeSelf(); }

void VirtualRevista::setFieldText(int pageNr) {
    if (pageNumberField) pageNumberField->setText(std::to_string(pageNr));
}

// Reads the page from the field and writes the cleaned number back if the text differs. Between 1
// and 8, "7" gives 6 and "abc" gives 0, then 1.
int VirtualRevista::CurrentPageNumber() {
    const std::string typed = pageNumberField ? pageNumberField->text() : std::string();
    // clamp needs its upper bound at or above the lower one, which the inner max ensures even with
    // no last page set.
    const int page = std::clamp(roundDownToEven(parsePage(typed).value_or(0)), minPageNumber,
                                std::max(minPageNumber, maxPageNumber));
    if (typed != std::to_string(page)) setFieldText(page);
    return page;
}

// Blocking takes effect at once; lifting it waits for the end of the frame, so page zones still
// ignore mouse events handled until then.
void VirtualRevista::SetBlockPreview(bool block) {
    if (block) _blockPreview = true;
    else startRoutine(UnblockPreviewAtEndOfFrame());
}

engine::Routine VirtualRevista::UnblockPreviewAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    _blockPreview = false;
}

bool VirtualRevista::LoadPage(int pageNr) {
    engine::Log::info("Loading:" + std::to_string(pageNr));
    // Comes before the search, so the contents are closed even when no spread has the page.
    if (hasContent) startRoutine(CloseContent(0));
    auto found = std::find_if(pages.begin(), pages.end(), [&](const PageDefinition& d) { return d.contains(pageNr); });
    if (found == pages.end()) return false;
    setFieldText(pageNr);
    currentDefinitionIndex = static_cast<int>(found - pages.begin());
    // After the index, which DoCache works around, and before ShowCurrentDef, which only hands
    // over the picture DoCache has loaded.
    DoCache();
    ShowCurrentDef();
    PageChanged.raise(pageNr);
    return true;
}

// Unreadable or negative input becomes 0, and the lower bound then lifts it. Between 1 and 8, "1"
// rounds to 0 and comes back as 1, "7" gives 6 and "99" gives 8.
void VirtualRevista::InputFieldEndEdit(const std::string& value) {
    const int typed = std::max(0, parsePage(value).value_or(0));
    const int page = std::clamp(roundDownToEven(typed), minPageNumber, std::max(minPageNumber, maxPageNumber));
    setFieldText(page);
    LoadPage(page);
}

// Loads twice: first the rounded and clamped page, then pageNr itself. 5 ends with 5 in the field;
// a number no spread has leaves the first result on show.
void VirtualRevista::LoadContentPage(int pageNr) {
    setFieldText(pageNr);
    InputFieldEndEdit(std::to_string(pageNr));
    LoadPage(pageNr);
}

// Two pages make one spread: 4 leads to 6. From a cover on page 1 the sum 3 is rounded to 2, and
// past the end InputFieldEndEdit stops at maxPageNumber.
void VirtualRevista::GoNext() {
    if (!canNavigate || !pageNumberField) return;
    const std::optional<int> page = parsePage(pageNumberField->text());
    if (!page) return;
    setFieldText(*page + 2);
    InputFieldEndEdit(std::to_string(*page + 2));
}

// From page 2 the difference 0 is lifted to minPageNumber, which brings back a cover on page 1.
void VirtualRevista::GoPrev() {
    if (!canNavigate || !pageNumberField) return;
    const std::optional<int> page = parsePage(pageNumberField->text());
    if (!page) return;
    setFieldText(*page - 2);
    InputFieldEndEdit(std::to_string(*page - 2));
}

// Picks the nearest chapter page on the wanted side in one pass, so the list needs no order. On
// page 10 with chapters 20, 2 and 30, direction 1 gives 20 and -1 gives 2; with no match the page
// stays.
void VirtualRevista::GoChapter(int direction) {
    if (direction != 1 && direction != -1) throw std::invalid_argument("Valid values for direction are -1 and 1!");
    const int current = CurrentPageNumber();
    std::optional<int> target;
    for (int chapterPage : chapterPageNumbers) {
        if (direction == 1 && chapterPage > current && (!target || chapterPage < *target)) target = chapterPage;
        if (direction == -1 && chapterPage < current && (!target || chapterPage > *target)) target = chapterPage;
    }
    if (target) LoadPage(*target);
}

void VirtualRevista::DoNextClick(engine::GameObject&, MouseEventType type) {
    if (type == MouseEventType::CLICK) GoNext();
}

void VirtualRevista::DoPrevClick(engine::GameObject&, MouseEventType type) {
    if (type == MouseEventType::CLICK) GoPrev();
}

void VirtualRevista::DoNextChapterClick(engine::GameObject&, MouseEventType type) {
    // GoChapter does not test canNavigate itself, while GoNext and GoPrev do.
    if (type == MouseEventType::CLICK && canNavigate) GoChapter(1);
}

void VirtualRevista::DoPrevChapterClick(engine::GameObject&, MouseEventType type) {
    if (type == MouseEventType::CLICK && canNavigate) GoChapter(-1);
}

void VirtualRevista::ShowCurrentDef() {
    const PageDefinition* def = CurrentDefinition();
    // A spread whose picture is missing sets null here; without a spread the old picture stays.
    if (doublePageRenderer && def) doublePageRenderer->sprite = def->page;
}

// Loads what is needed around currentDefinitionIndex, which must be a valid index, then unloads
// the rest. With two neighbours and index 3 of 10, indices 3, 2, 4, 1 and 5 are kept.
void VirtualRevista::DoCache() {
    const int count = static_cast<int>(pages.size());
    std::vector<int> keep{currentDefinitionIndex};
    for (int i = 1; i <= neighboringPagesToCache; ++i) {
        // The lower side ends at index 1; index 0 is kept only while it is current.
        if (currentDefinitionIndex - i >= 1) keep.push_back(currentDefinitionIndex - i);
        if (currentDefinitionIndex + i < count) keep.push_back(currentDefinitionIndex + i);
    }
    for (auto& def : pages) def.isActiveInCache = false;
    for (int index : keep) {
        PageDefinition& def = pages[static_cast<size_t>(index)];
        def.isActiveInCache = true;
        if (!def.page) {
            def.page = LoadSprite(doubleLocationInResources, def.ToString());
            if (!def.page) engine::Log::warning("Spread picture not found: " + doubleLocationInResources + def.ToString());
        }
    }
    if (PageDefinition* current = currentDefinitionIndex < count ? &pages[static_cast<size_t>(currentDefinitionIndex)] : nullptr)
        LoadDetais(*current);
    for (int i = 0; i < count; ++i) {
        PageDefinition& def = pages[static_cast<size_t>(i)];
        // Spread pictures stay for the neighbours too, details only for the current spread.
        if (!def.isActiveInCache && def.page) {
            UnloadSprite(def.page);
            def.page = nullptr;
        }
        if (i != currentDefinitionIndex && def.detailSprites) {
            for (auto& sprite : *def.detailSprites)
                if (sprite) UnloadSprite(sprite);
            def.detailSprites.reset();
        }
    }
}

// A missing picture still adds a null, so positions match the page zones: 4-5 gives 4_1, 4_2, 5_1
// and 5_2 for zones 0 to 3.
void VirtualRevista::LoadDetais(PageDefinition& pageDefinition) {
    std::vector<std::shared_ptr<engine::Sprite>> details;
    for (int page : pageDefinition.pageNumbers)
        for (int k = 1; k <= 2; ++k)
            details.push_back(LoadSprite(detailLocationInResources, std::to_string(page) + "_" + std::to_string(k)));
    pageDefinition.detailSprites = std::move(details);
}

std::shared_ptr<engine::Sprite> VirtualRevista::LoadSprite(const std::string& basePath, const std::string& name) {
    if (useAtlas) {
        if (!spriteAtlas) return nullptr;
        auto shared = spriteAtlas->getSprite(name);
        if (!shared) return nullptr;
        // A separate Sprite over the shared texture. It is not put in _loadedPaths, which is how
        // UnloadSprite tells it from a loaded resource.
        return std::make_shared<engine::Sprite>(shared->texture(), shared->rect(), shared->pivot(), shared->pixelsPerUnit());
    }
    const std::string path = basePath + name;
    auto sprite = engine::Resources::tryLoad<engine::Sprite>(path);
    if (sprite) _loadedPaths[sprite.get()] = path;
    return sprite;
}

void VirtualRevista::UnloadSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return;
    auto found = _loadedPaths.find(sprite.get());
    if (found == _loadedPaths.end()) return; // an atlas copy: dropping the last reference destroys it
    // The same picture may still be held by another definition (details shared between spreads).
    engine::Resources::release(found->second);
    // The key is an address that a later sprite may get, so a stale entry would release the wrong
    // path.
    _loadedPaths.erase(found);
}

// A zone's place in pageColliders is also the index of its detail picture. _blockPreview stops
// clicks as well as hovering.
void VirtualRevista::HandleMouseEvent(engine::GameObject& target, MouseEventType type) {
    if (_blockPreview) return;
    auto zone = std::find_if(pageColliders.begin(), pageColliders.end(),
                             [&](const engine::Ref<engine::GameObject>& z) { return z.get() == &target; });
    if (zone == pageColliders.end()) return;
    const int index = static_cast<int>(zone - pageColliders.begin());
    if (type == MouseEventType::ENTER || type == MouseEventType::EXIT) {
        if (index < ZONE_COUNT) isOver[static_cast<size_t>(index)] = type == MouseEventType::ENTER;
        UpdatePreview();
        return;
    }
    if (type != MouseEventType::CLICK || IsDetailViewShown()) return;
    const PageDefinition* def = CurrentDefinition();
    // A single page has two details only: zones 2 and 3 find none.
    auto picture = def ? def->detail(index) : nullptr;
    if (!picture) return;
    if (detailView) detailView->sprite = picture;
    if (detailViewHolder) detailViewHolder->setActive(true);
    // The pointer-move events stop below, so no exit will come to clear the hover preview.
    isOver.fill(false);
    UpdatePreview();
    DetailedViewEnabled.raise(true);
    setPointerMoveEvents(false);
    canNavigate = false;
}

// Hides the frame first and shows it again only for a zone with a picture. If several zones are
// flagged, the highest index with a picture wins, being assigned last.
void VirtualRevista::UpdatePreview() {
    if (!previewFrame) return;
    previewFrame->setActive(false);
    const PageDefinition* def = CurrentDefinition();
    for (int i = 0; i < ZONE_COUNT; ++i) {
        auto picture = isOver[static_cast<size_t>(i)] && def ? def->detail(i) : nullptr;
        if (!picture) continue;
        if (previewImage) previewImage->sprite = picture;
        previewFrame->setActive(true);
    }
}

void VirtualRevista::DoCloseDetails(engine::GameObject&, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    if (detailViewHolder) detailViewHolder->setActive(false);
    DetailedViewEnabled.raise(false);
    setPointerMoveEvents(true);
    canNavigate = true;
}

void VirtualRevista::OpenContent(engine::GameObject&, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    if (content) content->setActive(true);
    if (contentOpenButton) contentOpenButton->setActive(false);
    ContentHandler.raise(true);
    // Page zones ignore the mouse under the contents until the block is lifted, as CloseContent
    // does.
    SetBlockPreview(true);
}

// The panel goes at once; the delay only holds back the release of _blockPreview. The close button
// passes 0.5, so the zones underneath ignore the mouse that long, while LoadPage passes 0.
engine::Routine VirtualRevista::CloseContent(double delay) {
    if (content) content->setActive(false);
    if (contentOpenButton) contentOpenButton->setActive(true);
    ContentHandler.raise(false);
    co_await engine::WaitSeconds{delay};
    _blockPreview = false;
}

} // namespace OzaUtils::Interface::VirtualRevista
