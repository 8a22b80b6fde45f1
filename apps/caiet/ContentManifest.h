#pragma once
// "manifest.json" at the content root: what the app needs before any scene exists.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ContentManifest {
    std::string productName;
    std::string firstScene;
    // Sorting layers, bottom first; optional, "Default" alone when absent.
    std::vector<std::string> sortingLayers{"Default"};

    // Null with an error naming the file and field when it is missing or malformed.
    static std::optional<ContentManifest> read(const std::filesystem::path& contentRoot, std::string& error);
};
