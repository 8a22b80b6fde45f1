#pragma once
// A small particle effect (a "well done" sparkle, confetti, dust): particles emitted in bursts
// and at a rate from the object's position, each with a lifetime, speed, size, colour and turn
// drawn from ranges (the shared engine random source), under gravity, changing colour and size
// over their life, drawn as tinted sprites. Particles live in world space.
//
// States: playing (emitting, or finishing live particles), paused, stopped (nothing emitting,
// nothing alive). A system that is not looping stops by itself once its cycle is over and its
// last particle is gone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingPlace.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TypeInfo.h"

#include <memory>
#include <vector>

namespace engine {

class ParticleSystem : public Component, public Drawable, public SortingPlace {
public:
    enum class StopBehavior { StopEmittingAndClear, StopEmitting };

    // Emission
    float duration = 1;       // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;  // plays when its first frame comes, unless played already
    float rateOverTime = 0;   // particles per second while emitting
    std::vector<Vec2> bursts; // (seconds into the cycle, particle count)
    int maxParticles = 500;
    float emitAngle = 90;     // degrees, the middle of the emission cone (relative to the object)
    float spreadAngle = 360;  // degrees, the width of the cone
    float emitRadius = 0;     // particles start anywhere within this circle
    // Each particle at birth, drawn from [x, y]
    Vec2 startLifetime{1, 1};
    Vec2 startSpeed{2, 2};
    Vec2 startSize{0.2f, 0.2f};  // world units across
    Vec2 startRotation{0, 0};    // degrees
    Vec2 rotationSpeed{0, 0};    // degrees per second
    Color startColorMin = Color::white();
    Color startColorMax = Color::white();
    // Over each particle's life
    float gravityModifier = 0;   // times the engine's gravity (9.81 units/s² downwards)
    Color endTint{1, 1, 1, 0};   // the start colour is multiplied by white at birth, by this at the end
    float endSizeFactor = 1;     // the start size is multiplied by 1 at birth, by this at the end
    std::shared_ptr<Sprite> sprite;  // none: a soft round dot

    void play();
    void pause();
    void stop(StopBehavior behavior = StopBehavior::StopEmittingAndClear);
    void clear();
    // Emits at once, whatever the state (a stopped system starts playing to show them).
    void emit(int count);

    bool isAlive() const { return _state != State::Stopped; }
    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    bool isEmitting() const { return _emitting && _state != State::Stopped; }
    int particleCount() const { return static_cast<int>(_particles.size()); }

    // Advances the effect; the particle simulation calls it once per frame with game time.
    void simulate(float seconds);

    void submit(DrawList& list, const CameraView& view) override;
    std::optional<Rect> worldBounds() const override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeInfoBuilder<ParticleSystem>& t);

private:
    enum class State { Stopped, Playing, Paused };
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 1, rotation = 0, rotationSpeed = 0;
        Color color;
    };

    void spawn();
    void emitDueBursts();

    State _state = State::Stopped;
    bool _emitting = false;
    float _cycleTime = 0;
    float _rateCarry = 0;
    size_t _nextBurst = 0;
    std::vector<Vec2> _burstsByTime;
    std::vector<Particle> _particles;
};

} // namespace engine
