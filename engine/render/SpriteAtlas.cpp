/*
 * Reads a JSON atlas file into named sprites that all share one texture. Loading checks the file's
 * general fields first, then loads the picture, then builds the sprites in file order. The first
 * mistake logs an error that names the field and gives up the entire atlas, so callers get either
 * a complete atlas or null.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {
namespace {

// Accepts only an array of exactly count numbers. On failure some of out may already be
// overwritten, so callers must not use it then.
bool readNumbers(const nlohmann::json& j, size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::loadFile(const std::filesystem::path& file) {
    auto fail = [&](const std::string& what) {
        Log::error("Sprite atlas '" + file.string() + "': " + what);
        return nullptr;
    };
    std::ifstream in(file, std::ios::binary);
    // Parsing is told not to throw. A file that cannot be opened also ends up as a discarded value
    // and is reported by the check below.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    if (!json.contains("texture") || !json["texture"].is_string()) return fail("field 'texture' must be a resource path");
    float ppu = kDefaultPixelsPerUnit;
    if (json.contains("pixelsPerUnit")) {
        if (!json["pixelsPerUnit"].is_number() || json["pixelsPerUnit"].get<float>() <= 0)
            return fail("field 'pixelsPerUnit' must be a positive number");
        ppu = json["pixelsPerUnit"].get<float>();
    }
    if (!json.contains("sprites") || !json["sprites"].is_array()) return fail("field 'sprites' must be an array");

    auto atlas = std::make_shared<SpriteAtlas>();
    // The texture is needed before the entries, because each sprite's rectangle is checked against
    // its size.
    atlas->_texture = Resources::load<Texture>(json["texture"].get<std::string>());
    if (!atlas->_texture) return fail("field 'texture': picture '" + json["texture"].get<std::string>() + "' not found");
    const auto& sprites = json["sprites"];
    for (size_t i = 0; i < sprites.size(); ++i) {
        const std::string at = "sprites[" + std::to_string(i) + "]";
        const auto& entry = sprites[i];
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty())
            return fail(at + ".name must be a non-empty string");
        const std::string name = entry["name"].get<std::string>();
        // The pivot starts at the centre, which stays in force when the entry has none.
        float rect[4]{}, pivot[2]{0.5f, 0.5f};
        if (!entry.contains("rect") || !readNumbers(entry["rect"], 4, rect)) return fail(at + ".rect must be [x, y, width, height]");
        if (entry.contains("pivot") && !readNumbers(entry["pivot"], 2, pivot)) return fail(at + ".pivot must be [x, y]");
        if (atlas->_sprites.count(name)) return fail(at + ".name '" + name + "' is used twice");
        // readNumbers checks only the form of the rectangle. The Sprite constructor throws when it
        // is empty or reaches outside the picture, and that becomes an ordinary load error here.
        try {
            atlas->_sprites[name] =
                std::make_shared<Sprite>(atlas->_texture, Rect{rect[0], rect[1], rect[2], rect[3]}, Vec2{pivot[0], pivot[1]}, ppu);
        } catch (const std::invalid_argument& e) {
            return fail(at + ".rect: " + e.what());
        }
        atlas->_sprites[name]->setIdentity(name);
    }
    return atlas;
}

// An unknown name gives null without a log entry.
std::shared_ptr<Sprite> SpriteAtlas::getSprite(std::string_view name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    return names;
}

void registerSpriteAtlasLoader() {
    Resources::registerLoader<SpriteAtlas>({".atlas.json"}, [](const std::filesystem::path& f) { return SpriteAtlas::loadFile(f); });
}

} // namespace engine
