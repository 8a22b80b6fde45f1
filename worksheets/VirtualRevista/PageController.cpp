/*
 * Swaps the clickable areas of one spread for those of another. The page-area file is read and
 * parsed in full before anything is removed, so a failed load leaves the previous handlers as they
 * were. The new handlers are kept as engine references and filtered when handed out, since they
 * can be destroyed from outside this component.
 */
#include "worksheets/VirtualRevista/PageController.h"

#include "worksheets/VirtualRevista/PageAreaJsonHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"

PageController* PageController::Instance() {
    if (!_instance) _instance = engine::GameObject::create(OBJECT_NAME)->addComponent<PageController>();
    return _instance.get();
}

void PageController::OnDestroy() {
    // Only the registered instance clears the reference; another one being destroyed must not
    // unregister it.
    if (_instance.get() == this) _instance = nullptr;
}

void PageController::DestroyAllAreaHandlers() {
    // Searches the scene from its roots and not through _areaHandlers, so it works as a static
    // call without creating a loader.
    for (auto* root : engine::Runtime::current().rootObjects())
        for (auto* handler : root->getComponentsInChildren<AreaHandler>(true)) {
            // Gone from the spread at once; the object itself at the end of the frame.
            handler->gameObject().setActive(false);
            engine::destroy(&handler->gameObject());
        }
}

bool PageController::LoadPageMetadata(int pageNumber) {
    const std::string path = PAGE_FILE_PREFIX + std::to_string(pageNumber);
    auto file = engine::Resources::tryLoad<engine::TextAsset>(path);
    if (!file) {
        engine::Log::error("jsonFile not found!");
        return false;
    }
    std::string error;
    auto helper = PageAreaJsonHelper::Parse(file->text(), error);
    if (!helper) {
        engine::Log::error("Page-area file " + path + " is not valid: " + error);
        return false;
    }
    _jsonFile = std::move(file);
    // Has to run before the new handlers are made, because the scene-wide search would find and
    // destroy those as well.
    DestroyAllAreaHandlers();
    const auto& definitions = helper->areaDefinitions;
    _areaHandlers.assign(definitions.size(), nullptr);
    engine::Log::info("Area handlers: " + std::to_string(_areaHandlers.size()));
    for (size_t i = 0; i < definitions.size(); ++i) {
        auto* handler = engine::GameObject::create(AreaHandler::OBJECT_NAME)->addComponent<AreaHandler>();
        // The index is the area's zero-based place in the file, so reordering the file renumbers
        // its areas.
        handler->Init(definitions[i], pageNumber, static_cast<int>(i));
        _areaHandlers[i] = handler;
    }
    return true;
}

std::vector<AreaHandler*> PageController::AreaHandlers() const {
    std::vector<AreaHandler*> live;
    for (auto& handler : _areaHandlers)
        if (handler && !handler->gameObject().isDestroyed()) live.push_back(handler.get());
    return live;
}
