/*
 * Captures an object's placement and optional sprite colour in GetOriginal, which Awake calls, and
 * writes them back in DoReset. A later GetOriginal replaces the stored values.
 */
#include "OzaUtils/Visual/ObjectResetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace OzaUtils::Visual {

void ObjectResetter::GetOriginal() {
    _originalPosition = transform().position();
    _originalScale = transform().localScale();
    _originalRotation = {0, 0, transform().rotation()};
    // The renderer is looked up only here, so switching ResetColor on later needs another
    // GetOriginal before DoReset can restore a colour.
    if (!ResetColor) return;
    _sRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    if (!_sRenderer) {
        engine::Log::error("ObjectResetter '" + gameObject().path() +
                           "': ResetColor is set but the object has no SpriteRenderer");
        return;
    }
    _originalColor = _sRenderer->color();
}

void ObjectResetter::DoReset() {
    transform().setPosition(_originalPosition);
    transform().setLocalScale(_originalScale);
    transform().setRotation(_originalRotation.z);
    if (!ResetColor) return;
    if (engine::SpriteRenderer* sprite = _sRenderer.get()) sprite->setColor(_originalColor);
}

} // namespace OzaUtils::Visual
