/*
 * Keeps the list of enabled particle systems and steps them all by the same frame time. Systems
 * add themselves when enabled and remove themselves when disabled, and the list does not own them,
 * so a system must be removed before it is destroyed.
 */
#include "engine/particles/ParticleSimulation.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <memory>

namespace engine {

// Created on first request, so a Runtime without particles carries no such system.
ParticleSimulation& ParticleSimulation::current() {
    Runtime& runtime = Runtime::current();
    if (auto* simulation = runtime.system<ParticleSimulation>()) return *simulation;
    auto simulation = std::make_shared<ParticleSimulation>();
    runtime.addSystem(simulation);
    return *simulation;
}

void ParticleSimulation::add(ParticleSystem& system) { _systems.push_back(&system); }

void ParticleSimulation::remove(ParticleSystem& system) { std::erase(_systems, &system); }

void ParticleSimulation::afterUpdate() {
    const float dt = static_cast<float>(Time::deltaTime());
    // Simulating runs no user code, so the list cannot change meanwhile.
    for (ParticleSystem* system : _systems) system->simulate(dt);
}

} // namespace engine
