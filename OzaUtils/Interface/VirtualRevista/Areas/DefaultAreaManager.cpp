/*
 * Keeps the clickable objects of one spread in step with its area file: loading drops the old
 * ones, CreatePageArea builds each new one and records it in _pageAreas, and Clear destroys what
 * is recorded there and still exists.
 */
#include "OzaUtils/Interface/VirtualRevista/Areas/DefaultAreaManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace OzaUtils::Interface::VirtualRevista::Areas {

std::optional<VirtualRevistAreas> DefaultAreaManager::LoadPageMetadata(int pageNumber) {
    // The added 2 keeps the remainder at 0 or 1 for negative numbers too: 5 gives 4, 4 stays 4 and
    // -3 gives -4.
    const int page = pageNumber - (pageNumber % 2 + 2) % 2;
    engine::Log::info("[DefaultAreaManager]Loading metadata from page " + std::to_string(page) + "!");
    // Clearing comes before the file is looked up, so a missing or faulty file leaves no areas of
    // the previous page.
    Clear();
    const std::string path = JsonPath + "/Page" + std::to_string(page);
    auto file = engine::Resources::tryLoad<engine::TextAsset>(path);
    if (!file) {
        engine::Log::warning("[DefaultAreaManager]" + path + ".json not exits!");
        return std::nullopt;
    }
    std::string error;
    auto areas = VirtualRevistAreas::Parse(file->text(), error);
    if (!areas) {
        engine::Log::error("[DefaultAreaManager]Could not load metadata from page " + std::to_string(page) + " (" +
                           path + ": " + error + ")");
        return std::nullopt;
    }
    return areas;
}

void DefaultAreaManager::Clear() {
    // An area destroyed elsewhere tests false here and is skipped.
    for (auto& area : _pageAreas)
        if (area) engine::destroy(&area->gameObject());
    _pageAreas.clear();
}

std::vector<ClickablePageArea*> DefaultAreaManager::CreatePageAreas(const VirtualRevistAreas& areaCollection) {
    std::vector<ClickablePageArea*> created;
    for (const auto& area : areaCollection.Areas()) created.push_back(CreatePageArea(area));
    return created;
}

ClickablePageArea* DefaultAreaManager::CreatePageArea(const VirtualRevistArea& area) {
    auto* object = engine::GameObject::create("ClickableArea_" + area.Metadata());
    auto* clickable = object->addComponent<ClickablePageArea>();
    clickable->InitArea(area.Rect(), area.Metadata());
    // Recorded here rather than in CreatePageAreas, so areas made one by one are cleared too.
    _pageAreas.emplace_back(clickable);
    return clickable;
}

std::vector<ClickablePageArea*> DefaultAreaManager::PageAreas() const {
    std::vector<ClickablePageArea*> live;
    for (auto& area : _pageAreas)
        if (area) live.push_back(area.get());
    return live;
}

} // namespace OzaUtils::Interface::VirtualRevista::Areas
