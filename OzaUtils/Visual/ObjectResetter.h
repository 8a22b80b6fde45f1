#pragma once
// Remembers where an object started (position, scale, turn and, when asked, its sprite's
// colour) and puts it back there: dragged answers, shaken pictures.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeInfo.h"

namespace OzaUtils::Visual {

class ObjectResetter : public engine::Component {
public:
    // Also restore the colour of the sprite renderer on the same object.
    bool ResetColor = false;

    // Records the current placement (and colour) as the one to go back to.
    void GetOriginal();
    void DoReset();

    engine::Vec3 originalPosition() const { return _originalPosition; }
    engine::Vec3 originalScale() const { return _originalScale; }
    engine::Vec3 originalRotation() const { return _originalRotation; }
    engine::Color originalColor() const { return _originalColor; }

    static void describe(engine::TypeInfoBuilder<ObjectResetter>& t) {
        t.field("ResetColor", &ObjectResetter::ResetColor)
            .method("GetOriginal", &ObjectResetter::GetOriginal)
            .method("DoReset", &ObjectResetter::DoReset);
    }

    void Awake() override { GetOriginal(); }

private:
    engine::Vec3 _originalPosition;
    engine::Vec3 _originalScale{1, 1, 1};
    engine::Vec3 _originalRotation;  // world Euler angles in degrees; only the depth axis turns
    engine::Color _originalColor = engine::Color::white();
    engine::Ref<engine::SpriteRenderer> _sRenderer;
};

} // namespace OzaUtils::Visual
