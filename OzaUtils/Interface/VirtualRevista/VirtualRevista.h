#pragma once
// The magazine's page viewer: shows one spread at a time as one picture, turns spreads with
// next/previous and chapter buttons, a typed page number or the table of contents, previews
// and opens the detail pictures of four page zones, and keeps only the pictures of the spreads
// near the current one in memory. It knows nothing of exercises: every page change is
// announced through PageChanged.

#include "OzaUtils/Events/MouseEventType.h"
#include "OzaUtils/Interface/VirtualRevista/ContentButton.h"
#include "OzaUtils/Interface/VirtualRevista/ImageType.h"
#include "OzaUtils/Interface/VirtualRevista/PageDefinition.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OzaUtils::Interface::VirtualRevista {

class VirtualRevista : public engine::Component {
public:
    static constexpr int ZONE_COUNT = 4;

    bool useAtlas = false;
    ImageType imageType = ImageType::JPG;
    std::shared_ptr<engine::SpriteAtlas> spriteAtlas;
    // The four page zones; zone i goes with detail picture i of the current spread.
    std::vector<engine::Ref<engine::GameObject>> pageColliders;
    engine::Ref<engine::SpriteRenderer> doublePageRenderer;
    engine::Ref<engine::SpriteRenderer> previewImage;
    bool autoLoad = true;
    int neighboringPagesToCache = 2;
    std::vector<PageDefinition> pages;
    // Its text is the authority for the current page.
    engine::Ref<engine::InputField> pageNumberField;
    std::vector<engine::Ref<engine::GameObject>> nextBtn, prevBtn;
    std::vector<engine::Ref<engine::GameObject>> nextChapterBtns, prevChapterBtns;
    engine::Ref<engine::GameObject> previewFrame;
    bool canNavigate = true;
    bool hasContent = true;
    std::vector<int> chapterPageNumbers;
    engine::Ref<engine::GameObject> content;
    std::vector<engine::Ref<ContentButton>> contentButtons;
    engine::Ref<engine::Button> contentCloseButton;
    engine::Ref<engine::GameObject> contentOpenButton;
    engine::Ref<engine::GameObject> detailViewHolder;
    engine::Ref<engine::SpriteRenderer> detailView;
    engine::Ref<engine::GameObject> detailViewBackButton;
    // Resource folder prefixes, concatenated directly with the picture names.
    std::string doubleLocationInResources;
    std::string detailLocationInResources;
    int currentDefinitionIndex = 0;
    int minPageNumber = 0;
    // The first page of the last spread.
    int maxPageNumber = 0;
    std::array<bool, ZONE_COUNT> isOver{};
    bool isInitialized = false;

    engine::Event<int> PageChanged;
    engine::Event<bool> DetailedViewEnabled;
    engine::Event<bool> ContentHandler;
    // Called at once when the viewer has already initialised; the subscription ends with owner.
    void SubscribeInitialized(std::function<void()> handler, const engine::Object& owner);

    // The field's number, rounded down to even and clamped (written back when it differs).
    int CurrentPageNumber();
    bool BlockPreview() const { return _blockPreview; }
    // True blocks at once; false unblocks at the end of the current frame.
    void SetBlockPreview(bool block);
    const PageDefinition* CurrentDefinition() const;
    bool IsDetailViewShown() const;

    bool LoadPage(int pageNr);
    void LoadContentPage(int pageNr);
    void GoNext();
    void GoPrev();
    // direction 1 or -1; anything else is misuse (std::invalid_argument).
    void GoChapter(int direction);
    void InputFieldEndEdit(const std::string& value);

    void OpenContent(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    engine::Routine CloseContent(double delay);
    void DoCloseDetails(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void HandleMouseEvent(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void DoNextClick(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void DoPrevClick(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void DoNextChapterClick(engine::GameObject& target, OzaUtils::Events::MouseEventType type);
    void DoPrevChapterClick(engine::GameObject& target, OzaUtils::Events::MouseEventType type);

    void ShowCurrentDef();
    void DoCache();
    void LoadDetais(PageDefinition& pageDefinition);
    // Null when the picture does not exist.
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& basePath, const std::string& name);
    void UnloadSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void UpdatePreview();
    void SetupChapterNavigation();

    void Start() override;

    static void describe(engine::TypeInfoBuilder<VirtualRevista>& t);

private:
    using PointerHandler = void (VirtualRevista::*)(engine::GameObject&, OzaUtils::Events::MouseEventType);
    void listen(engine::GameObject& object, PointerHandler handler);
    // Canvas buttons call the action; other objects get pointer events.
    void wireButtonPair(const engine::Ref<engine::GameObject>& forward, const engine::Ref<engine::GameObject>& back,
                        std::function<void()> forwardAction, std::function<void()> backAction,
                        PointerHandler forwardHandler, PointerHandler backHandler);
    void setFieldText(int pageNr);
    void setPointerMoveEvents(bool on);
    engine::Routine UnblockPreviewAtEndOfFrame();

    bool _blockPreview = false;
    engine::Event<> _initialized;
    // Resource paths of the pictures loaded through the resource loader, to release them.
    std::map<const engine::Sprite*, std::string> _loadedPaths;
};

} // namespace OzaUtils::Interface::VirtualRevista
