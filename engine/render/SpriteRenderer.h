#pragma once
// Draws a sprite at its object's transform with a colour tint (alpha included), in a sorting
// layer and order. Material float properties change how it is drawn; "_GrayscaleAmount"
// (0..1) blends the picture towards grey.

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingPlace.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tinted.h"
#include "engine/scene/TypeInfo.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class SpriteRenderer : public Component, public Drawable, public Tinted, public SortingPlace {
public:
    static constexpr const char* kGreyscaleProperty = "_GrayscaleAmount";

    std::shared_ptr<Sprite> sprite;
    Color tint = Color::white();
    bool flipX = false, flipY = false;
    // The "_GrayscaleAmount" material property, 0..1.
    float grayscaleAmount = 0;

    Color color() const override { return tint; }
    void setColor(Color c) override { tint = c; }

    // Material float properties; an unknown name reads as 0.
    float materialFloat(const std::string& name) const;
    void setMaterialFloat(const std::string& name, float value);

    // World rectangle covered by the sprite (axis-aligned around a turned sprite).
    std::optional<Rect> worldBounds() const override;
    void submit(DrawList& list, const CameraView& view) override;

    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeInfoBuilder<SpriteRenderer>& t);

private:
    std::map<std::string, float, std::less<>> _materialFloats;
};

} // namespace engine
