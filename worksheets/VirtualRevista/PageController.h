#pragma once
// Loads the page-area file of a spread ("GameJSONData/Page{n}", n the spread's first page) and
// makes one AreaHandler per area. One per magazine scene, made on demand on an object named
// "PAGE_JSON_LOADER".

#include "worksheets/VirtualRevista/AreaHandler.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/TextAsset.h"

#include <memory>
#include <vector>

class PageController : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "PAGE_JSON_LOADER";
    static constexpr const char* PAGE_FILE_PREFIX = "GameJSONData/Page";

    // The scene's loader, made when there is none (or the last one ended with its scene).
    static PageController* Instance();

    // While set, area handlers ignore the pointer.
    bool blockMouseEvents = false;

    // False when the file is missing or unreadable; the existing areas then stay.
    bool LoadPageMetadata(int pageNumber);
    // Nothing to do: the areas end with the next page or the scene.
    void Clear() {}
    // The handlers made for the current spread that still exist.
    std::vector<AreaHandler*> AreaHandlers() const;
    // Every area handler of the scene, to clear a spread.
    static void DestroyAllAreaHandlers();

    void OnDestroy() override;

private:
    std::shared_ptr<engine::TextAsset> _jsonFile;
    std::vector<engine::Ref<AreaHandler>> _areaHandlers;
    static inline engine::Ref<PageController> _instance;
};
