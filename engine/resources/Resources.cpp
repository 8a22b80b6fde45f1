/*
 * Finds, loads and caches assets by type and extensionless path. Loaders are registered per type
 * first; loadErased then looks in the cache, tries the type's extensions under the content root,
 * runs the loader and stores the result. The cache shares ownership with callers, so dropping an
 * entry leaves assets still in use alive.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/resources/TextAsset.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::ErasedLoader load;
};

struct ResourceState {
    std::map<std::type_index, LoaderEntry> loaders;
    // The type is part of the key, so one path can hold, say, a picture and a text side by side.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

ResourceState& state() {
    // Built on first use, so loaders can be registered at any point of start-up.
    static ResourceState s;
    return s;
}

// Judges the path's text alone, without touching the disk. Any ".." part is refused, even in
// "a/../b", which would end up inside the root.
bool staysInsideRoot(std::string_view path) {
    std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

} // namespace

void Asset::setIdentity(std::string resourcePath) {
    _resourcePath = std::move(resourcePath);
    // Turns "Atlases/Letters" into "Letters". It reads the member because the parameter has been
    // moved from.
    _name = std::filesystem::path(_resourcePath).filename().string();
}

void Resources::setContentRoot(const std::filesystem::path& root) {
    Paths::setContentRoot(root);
    // Cached paths are relative to the old root and could name different files under the new one.
    clearCache();
}

std::filesystem::path Resources::contentRoot() { return Paths::contentRoot(); }

void Resources::registerErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader) {
    // Registering a type again replaces its earlier loader.
    state().loaders[type] = {std::move(extensions), std::move(loader)};
}

bool Resources::hasLoader(std::type_index type) { return state().loaders.count(type) > 0; }

std::optional<std::filesystem::path> Resources::locate(std::string_view path, const std::vector<std::string>& extensions) {
    if (path.empty() || !staysInsideRoot(path)) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path root = contentRoot();
    // Order matters: with ".png" before ".jpg" and both files present, the .png is taken.
    for (const auto& ext : extensions) {
        std::filesystem::path candidate = root / (std::string(path) + ext);
        // With the error code, a file that cannot be examined counts as absent instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<Asset> Resources::loadErased(std::type_index type, std::string_view path, bool warnIfMissing) {
    auto& s = state();
    auto key = std::make_pair(type, std::string(path));
    // A hit never looks at the disk, so a changed file is seen only after its entry has been
    // dropped.
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::error("No resource loader is registered for the type of '" + std::string(path) + "'");
        return nullptr;
    }
    auto file = locate(path, loader->second.extensions);
    if (!file) {
        if (warnIfMissing) Log::warning("Resource not found: '" + std::string(path) + "'");
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = loader->second.load(*file);
    } catch (const std::exception& e) {
        Log::error("Failed to load resource '" + file->string() + "': " + e.what());
        return nullptr;
    }
    // Failures are not cached, so the next request tries again.
    if (!asset) return nullptr;
    asset->setIdentity(std::string(path));
    s.cache[key] = asset;
    return asset;
}

void Resources::release(std::string_view path) {
    // Drops the path for every type. If someone still holds the asset, a later load creates a
    // second one beside it.
    std::erase_if(state().cache, [&](auto& entry) { return entry.first.second == path; });
}

int Resources::unloadUnused() {
    // A count of 1 means only the cache holds it. An asset held by another unused one may need a
    // second call, depending on which is visited first.
    return static_cast<int>(std::erase_if(state().cache, [](auto& entry) { return entry.second.use_count() == 1; }));
}

void Resources::clearCache() { state().cache.clear(); }

void registerTextAssetLoader() {
    Resources::registerLoader<TextAsset>({".txt", ".json", ".bytes", ".csv", ".xml"},
                                         [](const std::filesystem::path& file) -> std::shared_ptr<TextAsset> {
                                             // Binary mode keeps the bytes as they are, without
                                             // line-ending conversion.
                                             std::ifstream in(file, std::ios::binary);
                                             if (!in) {
                                                 Log::error("Cannot read '" + file.string() + "'");
                                                 return nullptr;
                                             }
                                             std::ostringstream text;
                                             text << in.rdbuf();
                                             return std::make_shared<TextAsset>(text.str());
                                         });
}

} // namespace engine
