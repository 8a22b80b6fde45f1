#pragma once
// Many sprites cut from one picture, described by a ".atlas.json" resource:
//
//   {"texture": "Atlases/Letters",          picture resource path, no extension
//    "pixelsPerUnit": 100,                  optional, 100 when absent
//    "sprites": [{"name": "a", "rect": [x, y, width, height],   pixels, origin top-left
//                 "pivot": [0.5, 0.5]}]}    optional, fraction from the bottom-left corner

#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteAtlas : public Asset {
public:
    // Null and an error naming the file and the field at fault.
    static std::shared_ptr<SpriteAtlas> loadFile(const std::filesystem::path& file);

    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> getSprite(std::string_view name) const;
    std::vector<std::string> spriteNames() const;
    int spriteCount() const { return static_cast<int>(_sprites.size()); }
    const std::shared_ptr<Texture>& texture() const { return _texture; }

private:
    std::shared_ptr<Texture> _texture;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
};

void registerSpriteAtlasLoader();

} // namespace engine
