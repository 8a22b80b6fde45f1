/*
 * Checks the manifest step by step and stops at the first problem: opening, parsing, the two
 * required strings, then the optional layers. A failure fills error and returns nullopt, so the
 * caller never receives a half-filled manifest.
 */
#include "ContentManifest.h"

#include <nlohmann/json.hpp>

#include <fstream>

std::optional<ContentManifest> ContentManifest::read(const std::filesystem::path& contentRoot, std::string& error) {
    const auto file = contentRoot / "manifest.json";
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string() + " (is --content the built content folder?)";
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = file.string() + ": not a JSON object";
        return std::nullopt;
    }
    ContentManifest manifest;
    for (auto [field, target] : {std::pair{"productName", &manifest.productName}, std::pair{"firstScene", &manifest.firstScene}}) {
        if (!json.contains(field) || !json[field].is_string() || json[field].get<std::string>().empty()) {
            error = file.string() + ": field '" + field + "' must be a non-empty string";
            return std::nullopt;
        }
        *target = json[field].get<std::string>();
    }
    if (json.contains("sortingLayers")) {
        const auto& layers = json["sortingLayers"];
        // An empty array is refused; only a missing key keeps the default layer.
        bool valid = layers.is_array() && !layers.empty();
        // The && chain stops before get<std::string> can throw on an element that is not a string.
        for (const auto& layer : layers) valid = valid && layer.is_string() && !layer.get<std::string>().empty();
        if (!valid) {
            error = file.string() + ": field 'sortingLayers' must be a non-empty array of non-empty strings";
            return std::nullopt;
        }
        manifest.sortingLayers = layers.get<std::vector<std::string>>();
    }
    return manifest;
}
