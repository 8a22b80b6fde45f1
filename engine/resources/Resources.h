#pragma once
// Content loaded by path, relative to one content root and without extension
// ("GameJSONData/Page4"). Each resource type registers a loader with the extensions it reads.
// Loaded resources are cached until released; a missing resource is null plus a warning.
// Paths that would leave the content root are refused.

#include "engine/resources/Asset.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    using ErasedLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file)>;

    // The platform's read-only data folder (Paths::contentRoot); setting it empties the cache.
    static void setContentRoot(const std::filesystem::path& root);
    static std::filesystem::path contentRoot();

    template <class T>
    static void registerLoader(std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const std::filesystem::path& file)> loader) {
        registerErased(typeid(T), std::move(extensions),
                       [loader = std::move(loader)](const std::filesystem::path& f) -> std::shared_ptr<Asset> {
                           return loader(f);
                       });
    }

    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(loadErased(typeid(T), path, true));
    }
    // Like load, without the warning when the resource is missing.
    template <class T>
    static std::shared_ptr<T> tryLoad(std::string_view path) {
        return std::static_pointer_cast<T>(loadErased(typeid(T), path, false));
    }
    template <class T>
    static bool hasLoader() {
        return hasLoader(typeid(T));
    }

    // The file a resource path names, trying the type's extensions in order.
    static std::optional<std::filesystem::path> locate(std::string_view path, const std::vector<std::string>& extensions);

    static void release(std::string_view path);
    // Drops cached resources nobody else holds; returns how many.
    static int unloadUnused();
    static void clearCache();

private:
    static void registerErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader);
    static std::shared_ptr<Asset> loadErased(std::type_index type, std::string_view path, bool warnIfMissing);
    static bool hasLoader(std::type_index type);
};

// Loaders of the resource types every layer has: text assets.
void registerTextAssetLoader();

} // namespace engine
