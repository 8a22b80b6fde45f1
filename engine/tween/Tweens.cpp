/*
 * Builds tweens for transforms, anchored positions and colours. Each public function supplies a
 * pair of closures that read and write one property as a Vec4, and start() wraps them in a
 * TweenState, registers it with the current TweenSystem and returns a handle to it. The property
 * itself is not touched here: reading and writing happen later, in the system's passes.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Tinted.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

Vec4 pack(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 unpack(Vec4 v) { return {v.x, v.y, v.z}; }
Vec4 pack(Color c) { return {c.r, c.g, c.b, c.a}; }
Color unpackColor(Vec4 v) { return {v.x, v.y, v.z, v.w}; }

// The owner is what kill() matches, while the target decides whether the tween may still write.
// They differ when the target is a component: destroying it ends the tween though its object lives
// on.
Tween start(GameObject& owner, Object& target, std::function<Vec4()> read, std::function<void(Vec4)> write, Vec4 end,
            double duration) {
    auto state = std::make_shared<TweenState>();
    state->owner = &owner;
    state->target = &target;
    state->read = std::move(read);
    state->write = std::move(write);
    state->end = end;
    state->duration = duration;
    TweenSystem::current().add(state);
    return Tween(state);
}

// The getter and setter are member pointers, so one body serves position, local position and
// scale. The closures hold a plain reference to t; the game object is the target, and advance()
// checks it before calling them.
Tween transformTween(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3), Vec3 to,
                     double duration) {
    GameObject& go = t.gameObject();
    return start(
        go, go, [&t, get] { return pack((t.*get)()); }, [&t, set](Vec4 v) { (t.*set)(unpack(v)); }, pack(to), duration);
}

Component& componentOf(Tinted& tinted) {
    // Tinted is not itself a Component type, so this casts across to the other base of the object.
    // A Tinted that is no component has no owner to give the tween, hence the exception.
    auto* component = dynamic_cast<Component*>(&tinted);
    if (!component) throw std::invalid_argument("Tweens: a colour tween needs a Tinted component");
    return *component;
}

} // namespace

Tween Tweens::move(Transform& transform, Vec3 worldPosition, double duration) {
    return transformTween(transform, &Transform::position, &Transform::setPosition, worldPosition, duration);
}

Tween Tweens::moveLocal(Transform& transform, Vec3 localPosition, double duration) {
    return transformTween(transform, &Transform::localPosition, &Transform::setLocalPosition, localPosition, duration);
}

Tween Tweens::scale(Transform& transform, Vec3 localScale, double duration) {
    return transformTween(transform, &Transform::localScale, &Transform::setLocalScale, localScale, duration);
}

Tween Tweens::anchoredPosition(RectTransform& rect, Vec2 position, double duration) {
    return start(
        rect.gameObject(), rect, [&rect] { return Vec4{rect.anchoredPosition.x, rect.anchoredPosition.y, 0, 0}; },
        [&rect](Vec4 v) { rect.anchoredPosition = {v.x, v.y}; }, Vec4{position.x, position.y, 0, 0}, duration);
}

Tween Tweens::color(Tinted& tinted, Color color, double duration) {
    Component& component = componentOf(tinted);
    return start(
        component.gameObject(), component, [&tinted] { return pack(tinted.color()); },
        [&tinted](Vec4 v) { tinted.setColor(unpackColor(v)); }, pack(color), duration);
}

Tween Tweens::fade(Tinted& tinted, float alpha, double duration) {
    Component& component = componentOf(tinted);
    // Only alpha moves: red, green and blue are written back as they are at each step.
    return start(
        component.gameObject(), component, [&tinted] { return Vec4{0, 0, 0, tinted.color().a}; },
        [&tinted](Vec4 v) {
            // The colour is fetched again at each write, so red, green or blue set by other code
            // during the fade survive. A linear fade from alpha 1 to 0 writes 0.5 half-way.
            Color c = tinted.color();
            c.a = v.w;
            tinted.setColor(c);
        },
        Vec4{0, 0, 0, alpha}, duration);
}

// current() adds the system when there is none, so this then simply returns 0.
int Tweens::kill(GameObject& object, bool complete) { return TweenSystem::current().kill(object, complete); }

int Tweens::activeCount() { return TweenSystem::current().activeCount(); }

} // namespace engine
