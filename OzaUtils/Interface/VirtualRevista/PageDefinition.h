#pragma once
// One spread of the magazine (or a single page such as the cover): its page numbers in reading
// order and, while cached, its picture and detail pictures.

#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OzaUtils::Interface::VirtualRevista {

struct PageDefinition {
    std::vector<int> pageNumbers;
    // Null while not cached.
    std::shared_ptr<engine::Sprite> page;
    // Two per page (page-1 detail 1, page-1 detail 2, ...); an entry is null where the picture
    // does not exist; empty optional while not loaded.
    std::optional<std::vector<std::shared_ptr<engine::Sprite>>> detailSprites;
    bool isActiveInCache = false;

    bool contains(int pageNr) const;
    // Detail picture i of the spread, null when it is missing or not loaded.
    std::shared_ptr<engine::Sprite> detail(int index) const;
    // The page numbers joined by "-" ("4-5"): also the picture's resource name.
    std::string ToString() const;

    static void describeRecord(engine::RecordMembers<PageDefinition>& m) {
        m.member("pageNumbers", &PageDefinition::pageNumbers);
    }
};

// Some page number of def is less (greater) than pageNr.
bool operator<(int pageNr, const PageDefinition& def);
bool operator>(int pageNr, const PageDefinition& def);

} // namespace OzaUtils::Interface::VirtualRevista
