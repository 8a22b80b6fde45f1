#pragma once
// A canvas image: a sprite stretched over the rect, or, without a sprite, a flat colour with
// optionally rounded corners (cornerRadius in reference pixels; half the height gives a pill,
// half of a square a circle). The colour tints the sprite and can be tweened (Tinted).

#include "engine/render/Sprite.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class UIImage : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    float cornerRadius = 0;
    // Keeps the sprite's shape, centred in the rect.
    bool preserveAspect = false;

    static void describe(TypeInfoBuilder<UIImage>& t) {
        t.field("sprite", &UIImage::sprite)
            .field("color", &UIImage::tint)
            .field("cornerRadius", &UIImage::cornerRadius)
            .field("preserveAspect", &UIImage::preserveAspect)
            .field("raycastTarget", &UIImage::raycastTarget);
    }

protected:
    void draw(DrawList& list, const SortKey& key, Rect screen, Rect clip, float scale) override;
};

} // namespace engine
