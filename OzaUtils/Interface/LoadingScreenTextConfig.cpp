/*
 * Builds the settings for the loading screen's text from a JSON text asset. GetConfig returns the
 * logged defaults when the asset is absent; otherwise it fills an initially empty config member by
 * member and then settles the alignment. Bad input is logged and replaced by a plain value, so a
 * faulty asset does not stop the loading screen.
 */
#include "OzaUtils/Interface/LoadingScreenTextConfig.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

#include <nlohmann/json.hpp>

namespace OzaUtils::Interface {

namespace {

using Json = nlohmann::json;

// Leaves out unchanged when the member is missing or get throws, so the caller's initial value
// serves as the fallback. Only the wrong type is logged.
template <class T>
void readMember(const Json& object, const char* name, T& out) {
    auto it = object.find(name);
    if (it == object.end()) return;
    try {
        out = it->get<T>();
    } catch (const Json::exception&) {
        engine::Log::warning(std::string(LoadingScreenTextConfig::RESOURCE) + ": member " + name + " has the wrong type");
    }
}

// Reads one component of a vector or colour, giving 0 when it is missing or the parent is not an
// object: a Position holding only y = -3.5 becomes (0, -3.5, 0).
float member(const Json& object, const char* name) {
    float value = 0;
    if (object.is_object()) readMember(object, name, value);
    return value;
}

// The keys must match those GetConfig reads, since the logged text is meant to be usable as an
// asset.
Json toJson(const LoadingScreenTextConfig& c) {
    return {{"Text", c.Text},
            {"Position", {{"x", c.Position.x}, {"y", c.Position.y}, {"z", c.Position.z}}},
            {"FontSize", c.FontSize},
            {"Width", c.Width},
            {"Height", c.Height},
            {"TextColor", {{"r", c.TextColor.r}, {"g", c.TextColor.g}, {"b", c.TextColor.b}, {"a", c.TextColor.a}}},
            {"SortingOrder", c.SortingOrder},
            {"TextAlignment", c.TextAlignment}};
}

} // namespace

LoadingScreenTextConfig LoadingScreenTextConfig::Defaults() {
    LoadingScreenTextConfig config;
    config.Text = "Vă rugăm să așteptați!\nSe verifică fișierele...";
    config.Position = {0, -3.5f, 0};
    config.FontSize = 11;
    config.Width = 16;
    config.Height = 2.5f;
    config.TextColor = engine::Color::white();
    config.SortingOrder = 5;
    config.TextAlignment = "Center";
    return config;
}

LoadingScreenTextConfig LoadingScreenTextConfig::GetConfig() {
    auto asset = engine::Resources::tryLoad<engine::TextAsset>(RESOURCE);
    if (!asset) {
        LoadingScreenTextConfig config = Defaults();
        engine::Log::info(toJson(config).dump());
        return config;
    }
    // An existing asset is not merged with Defaults: if it omits FontSize, the size is 0, not 11.
    LoadingScreenTextConfig config;
    // With exceptions switched off, malformed JSON yields a discarded value, which fails the
    // is_object test below and ends in the warning.
    const Json document = Json::parse(asset->text(), nullptr, false);
    if (document.is_object()) {
        readMember(document, "Text", config.Text);
        if (auto it = document.find("Position"); it != document.end())
            config.Position = {member(*it, "x"), member(*it, "y"), member(*it, "z")};
        readMember(document, "FontSize", config.FontSize);
        readMember(document, "Width", config.Width);
        readMember(document, "Height", config.Height);
        if (auto it = document.find("TextColor"); it != document.end())
            config.TextColor = {member(*it, "r"), member(*it, "g"), member(*it, "b"), member(*it, "a")};
        readMember(document, "SortingOrder", config.SortingOrder);
        readMember(document, "TextAlignment", config.TextAlignment);
    } else {
        engine::Log::warning(std::string(RESOURCE) + ": not a JSON object, every member stays empty");
    }
    if (auto alignment = engine::TextAlignment::parse(config.TextAlignment)) {
        config._alignment = *alignment;
    } else {
        // The text is replaced along with the parsed value so that the two agree.
        config.TextAlignment = "Center";
        config._alignment = *engine::TextAlignment::parse("Center");
        engine::Log::warning("Invalid TextAlignment value, defaulting to Center");
    }
    return config;
}

} // namespace OzaUtils::Interface
