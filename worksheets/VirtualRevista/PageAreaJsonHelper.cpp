/*
 * Turns the text of a page-area file into area definitions, and formats a rectangle as text. Parse
 * walks the array and takes each member through small typed readers, which throw with the path of
 * the member at fault. A single catch turns those throws, and the JSON library's own, into an
 * error text, so the caller gets the whole list or nothing.
 */
#include "worksheets/VirtualRevista/PageAreaJsonHelper.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

float number(const Json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    // An absent member reads as 0, but a null that is present is no number and throws, unlike in
    // text().
    if (it == object.end()) return 0;
    if (!it->is_number()) throw std::runtime_error(where + "." + name + " is not a number");
    return it->get<float>();
}

int enumeration(const Json& object, const char* name, const std::string& where, int last) {
    auto it = object.find(name);
    if (it == object.end()) return 0;
    // The integer test comes first because get<int>() would quietly convert a fraction. With last
    // = 1, the values 0 and 1 pass, while 2, -1 and 1.0 throw.
    if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > last)
        throw std::runtime_error(where + "." + name + " must be an integer from 0 to " + std::to_string(last));
    return it->get<int>();
}

std::string text(const Json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(where + "." + name + " is not a string");
    return it->get<std::string>();
}

} // namespace

std::string PageAreaDefinition::ToString() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", area.x, area.y, area.width,
                  area.height);
    return buffer;
}

std::optional<PageAreaJsonHelper> PageAreaJsonHelper::Parse(const std::string& json, std::string& error) {
    try {
        const Json document = Json::parse(json);
        if (!document.is_object()) throw std::runtime_error("the document is not an object");
        PageAreaJsonHelper helper;
        auto list = document.find("areaDefinitions");
        // A missing or null list counts as a valid file without areas, so the result is an empty
        // helper and not nullopt.
        if (list == document.end() || list->is_null()) return helper;
        if (!list->is_array()) throw std::runtime_error("areaDefinitions is not an array");
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = "areaDefinitions[" + std::to_string(i) + "]";
            const Json& entry = (*list)[i];
            if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
            PageAreaDefinition definition;
            if (auto area = entry.find("area"); area != entry.end()) {
                if (!area->is_object()) throw std::runtime_error(where + ".area is not an object");
                const std::string at = where + ".area";
                definition.area = {number(*area, "x", at), number(*area, "y", at), number(*area, "width", at),
                                   number(*area, "height", at)};
            }
            // The limit 1 is the highest value of both enums, which keeps the casts within their
            // enumerators; a new enumerator needs a higher limit here.
            definition.type = static_cast<PageAreaType>(enumeration(entry, "type", where, 1));
            definition.side = static_cast<PageSide>(enumeration(entry, "side", where, 1));
            definition.leftImage = text(entry, "leftImage", where);
            definition.rightImage = text(entry, "rightImage", where);
            helper.areaDefinitions.push_back(std::move(definition));
        }
        return helper;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}
