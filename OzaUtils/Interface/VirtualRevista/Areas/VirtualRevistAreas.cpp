/*
 * Reads the JSON text of one page into areas by walking its members by hand. Faults in the
 * structure or in a number are thrown with the path of the member, and Parse turns them into an
 * error text and an empty result.
 */
#include "OzaUtils/Interface/VirtualRevista/Areas/VirtualRevistAreas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace OzaUtils::Interface::VirtualRevista::Areas {
namespace {

using Json = nlohmann::json;

// Takes the first key that matches, so of "Areas" and "areas" in one object only one is read. Null
// for a missing name and for a non-object.
const Json* member(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                // tolower is undefined for most negative values, hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return &*it;
    }
    return nullptr;
}

// A missing member counts as 0, but a present one of another type throws, null included, with a
// text such as "Areas[0].Rect.width is not a number".
float number(const Json& object, std::string_view name, const std::string& where) {
    const Json* value = member(object, name);
    if (!value) return 0;
    if (!value->is_number()) throw std::runtime_error(where + "." + std::string(name) + " is not a number");
    return value->get<float>();
}

} // namespace

std::optional<VirtualRevistAreas> VirtualRevistAreas::Parse(const std::string& json, std::string& error) {
    try {
        const Json document = Json::parse(json);
        if (!document.is_object()) throw std::runtime_error("the document is not an object");
        std::vector<VirtualRevistArea> areas;
        const Json* list = member(document, "Areas");
        // No list, or a null one, gives a page without areas, not an error.
        if (list && !list->is_null()) {
            if (!list->is_array()) throw std::runtime_error("Areas is not an array");
            for (size_t i = 0; i < list->size(); ++i) {
                const std::string where = "Areas[" + std::to_string(i) + "]";
                const Json& entry = (*list)[i];
                if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
                AreaRect rect;
                // Rect and Metadata are optional: without an object or a string they stay zero and
                // empty.
                if (const Json* r = member(entry, "Rect"); r && r->is_object()) {
                    const std::string at = where + ".Rect";
                    rect.x = number(*r, "x", at);
                    rect.y = number(*r, "y", at);
                    rect.width = number(*r, "width", at);
                    rect.height = number(*r, "height", at);
                    if (const Json* p = member(*r, "position"); p && p->is_object())
                        rect.position = {number(*p, "x", at + ".position"), number(*p, "y", at + ".position"),
                                         number(*p, "z", at + ".position")};
                }
                std::string metadata;
                if (const Json* m = member(entry, "Metadata"); m && m->is_string()) metadata = m->get<std::string>();
                areas.emplace_back(rect, std::move(metadata));
            }
        }
        return VirtualRevistAreas(std::move(areas));
    } catch (const std::exception& e) {
        // One faulty entry rejects the whole page, areas already read included.
        error = e.what();
        return std::nullopt;
    }
}

} // namespace OzaUtils::Interface::VirtualRevista::Areas
