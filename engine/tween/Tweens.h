#pragma once
// Starting tweens and ending an object's tweens. The tween belongs to the object whose
// transform or colour it changes and ends silently when that object (or the colour
// component) is destroyed.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class RectTransform;
class Tinted;
class Transform;

class Tweens {
public:
    static Tween move(Transform& transform, Vec3 worldPosition, double duration);
    static Tween moveLocal(Transform& transform, Vec3 localPosition, double duration);
    static Tween scale(Transform& transform, Vec3 localScale, double duration);
    // A canvas element's anchored position (reference pixels).
    static Tween anchoredPosition(RectTransform& rect, Vec2 position, double duration);
    // The Tinted must be a component (sprite renderer, text, canvas graphic).
    static Tween color(Tinted& tinted, Color color, double duration);
    // Only the alpha of the colour.
    static Tween fade(Tinted& tinted, float alpha, double duration);

    // Ends every tween of the object (not of its children); with complete, each jumps to its end
    // value and runs its callback first. Returns how many were running.
    static int kill(GameObject& object, bool complete = false);
    static int activeCount();
};

} // namespace engine
