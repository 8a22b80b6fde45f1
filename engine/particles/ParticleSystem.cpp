/*
 * Emits, moves, ages and draws particles. play starts an emission cycle, simulate advances it each
 * frame, and submit turns the living particles into quads. _emitting and _state are separate:
 * after emission ends, the system keeps playing until its last particle dies, and only then
 * becomes Stopped. Positions are kept in world space, so particles already emitted do not follow
 * the object when it moves.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Accepts the two ends in either order.
float between(Vec2 range) { return Random::range(std::min(range.x, range.y), std::max(range.x, range.y)); }

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A white disc that fades softly to its rim, made once.
const std::shared_ptr<Sprite>& softDot() {
    static const std::shared_ptr<Sprite> dot = [] {
        constexpr int n = 32;
        std::vector<std::uint8_t> rgba(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Samples the pixel's centre and maps it to -1..1 across the image.
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Fully opaque up to 0.6 of the radius, then falling to 0 at the rim. At 0.8 this
                // gives 0.5, which is squared below to about a quarter of full alpha.
                const float alpha = std::clamp((1 - r) * 2.5f, 0.0f, 1.0f);
                std::uint8_t* p = &rgba[static_cast<size_t>(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(alpha * alpha * 255);
            }
        return Sprite::whole(Texture::fromRgba(n, n, rgba.data()), n);
    }();
    return dot;
}

} // namespace

void ParticleSystem::Start() {
    // At the first frame rather than on creation, so code that adds the component can set it up first.
    if (playOnAwake && _state == State::Stopped) play();
}

void ParticleSystem::OnEnable() {
    // Particles left from before a disable are kept and continue from where they stood, since
    // nothing steps them in between.
    show();
    ParticleSimulation::current().add(*this);
}

void ParticleSystem::OnDisable() {
    hide();
    ParticleSimulation::current().remove(*this);
}

void ParticleSystem::play() {
    // Resuming keeps the cycle time, the pending bursts and the particles.
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    // After stop, while old particles are still fading, this test fails and a new cycle starts
    // beside them.
    if (_state == State::Playing && _emitting) return;
    _state = State::Playing;
    _emitting = true;
    _cycleTime = 0;
    _rateCarry = 0;
    _nextBurst = 0;
    // A sorted copy, so edits to bursts take effect at the next play. In each entry x is the time
    // and y the count; the stable sort keeps entries with equal times in their given order.
    _burstsByTime = bursts;
    std::stable_sort(_burstsByTime.begin(), _burstsByTime.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    // Bursts at time 0 appear at once instead of waiting for the first step.
    emitDueBursts();
}

void ParticleSystem::pause() {
    if (_state == State::Playing) _state = State::Paused;
}

void ParticleSystem::stop(StopBehavior behavior) {
    _emitting = false;
    if (behavior == StopBehavior::StopEmittingAndClear) _particles.clear();
    // With particles left, the state stays as it is so that they can live out their time.
    if (_particles.empty()) _state = State::Stopped;
}

void ParticleSystem::clear() {
    _particles.clear();
    if (!_emitting) _state = State::Stopped;
}

// Particles beyond maxParticles are dropped, not postponed, and a negative count does nothing. On
// a stopped system this sets Playing without starting emission, so the new particles move and fade
// and the system then stops by itself.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) spawn();
    if (_state == State::Stopped && !_particles.empty()) _state = State::Playing;
}

void ParticleSystem::spawn() {
    Particle p;
    const Vec3 origin = transform().position();
    // The square root spreads particles evenly over the disc. A random 0.25 gives half the radius,
    // and the inner half-radius disc holds just a quarter of the area.
    const float ring = emitRadius > 0 ? emitRadius * std::sqrt(Random::value()) : 0;
    const float ringAngle = Random::range(0.0f, 360.0f) * kDegToRad;
    p.position = {origin.x + ring * std::cos(ringAngle), origin.y + ring * std::sin(ringAngle)};
    // The spread is centred on the emit angle: 30 means up to 15 degrees to either side. The
    // object's own rotation turns the whole cone.
    const float angle = (emitAngle + transform().rotation() + Random::range(-spreadAngle / 2, spreadAngle / 2)) * kDegToRad;
    const float speed = between(startSpeed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The lower limit keeps the division by lifetime in submit away from zero.
    p.lifetime = std::max(between(startLifetime), 1e-3f);
    p.size = between(startSize);
    p.rotation = between(startRotation);
    p.rotationSpeed = between(rotationSpeed);
    p.color = mix(startColorMin, startColorMax, Random::value());
    _particles.push_back(p);
}

// _nextBurst moves forward through the sorted list, so each burst fires once per cycle, and a long
// step fires all those it passed.
void ParticleSystem::emitDueBursts() {
    while (_nextBurst < _burstsByTime.size() && _burstsByTime[_nextBurst].x <= _cycleTime) {
        emit(static_cast<int>(std::max(0.0f, _burstsByTime[_nextBurst].y)));
        ++_nextBurst;
    }
}

void ParticleSystem::simulate(float seconds) {
    if (_state != State::Playing) return;
    // Existing particles move before new ones are made, so a newcomer is first drawn at age 0
    // where it was emitted.
    for (Particle& p : _particles) {
        p.age += seconds;
        // Velocity changes before position, so this step's gravity already counts: with modifier 1
        // and 0.1 seconds, a resting particle reaches -0.981 and falls by 0.0981.
        p.velocity.y -= kGravity * gravityModifier * seconds;
        p.position = p.position + p.velocity * seconds;
        p.rotation += p.rotationSpeed * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        _cycleTime += seconds;
        emitDueBursts();
        // The fraction is carried over so that low rates work at any frame rate. At 10 per second
        // and 0.016 seconds a step adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
        _rateCarry += std::max(0.0f, rateOverTime) * seconds;
        const int due = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(due);
        emit(due);
        if (_cycleTime >= duration) {
            if (looping && duration > 0) {
                // The overshoot is kept so that cycles do not drift: 5.02 with a duration of 5
                // continues at 0.02. Bursts due by then fire at once. The test for a positive
                // duration also keeps fmod from dividing by zero.
                _cycleTime = std::fmod(_cycleTime, duration);
                _nextBurst = 0;
                emitDueBursts();
            } else {
                _emitting = false;
            }
        }
    }
    if (!_emitting && _particles.empty()) _state = State::Stopped;
}

// Does not look at the state, so a paused system stays visible.
void ParticleSystem::submit(DrawList& list, const CameraView& view) {
    if (_particles.empty()) return;
    const Sprite& shape = sprite ? *sprite : *softDot();
    const float ppu = view.pixelsPerUnit();
    // Particle size is a width, and the height follows the sprite's proportions. A sprite of zero
    // width is treated as square.
    const float aspect = shape.size().x > 0 ? shape.size().y / shape.size().x : 1;
    DrawItem item;
    item.texture = shape.texture().get();
    item.source = shape.rect();
    item.pivot = {0.5f, 0.5f};
    for (size_t i = 0; i < _particles.size(); ++i) {
        const Particle& p = _particles[i];
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const Color tint = mix(Color::white(), endTint, life);
        item.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        if (item.color.a <= 0) continue;
        // Size runs linearly from 1 to endSizeFactor over the lifetime. A size of 0.5 with factor
        // 0, halfway through and at 100 pixels per unit, gives 25 pixels.
        const float size = p.size * (1 + (endSizeFactor - 1) * life) * ppu;
        item.anchor = view.worldToScreen(p.position);
        item.size = {size, size * aspect};
        item.rotation = p.rotation;
        // The index orders particles within this system and is capped at 255, so all later ones
        // share that value.
        list.addQuad(key(drawSerial(), static_cast<std::uint32_t>(std::min<size_t>(i, 255))), item);
    }
}

std::optional<Rect> ParticleSystem::worldBounds() const {
    if (_particles.empty()) return std::nullopt;
    // Starting from a real particle avoids pulling the world origin into the box. The box spans
    // particle centres, so a single particle gives zero width and height.
    Vec2 lo = _particles[0].position, hi = lo;
    for (const Particle& p : _particles) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ParticleSystem::describe(TypeInfoBuilder<ParticleSystem>& t) {
    // The registered name need not be the member's: sortingLayerName is bound to _layerName and
    // sortingOrder to _order. Running state such as particles and cycle time is not registered.
    t.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emitAngle", &ParticleSystem::emitAngle)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("emitRadius", &ParticleSystem::emitRadius)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .field("startColorMin", &ParticleSystem::startColorMin)
        .field("startColorMax", &ParticleSystem::startColorMax)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("endTint", &ParticleSystem::endTint)
        .field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .field("sprite", &ParticleSystem::sprite)
        .field("sortingLayerName", &ParticleSystem::_layerName)
        .field("sortingOrder", &ParticleSystem::_order);
}

} // namespace engine
