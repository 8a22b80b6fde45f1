#pragma once
// Advances every enabled particle system of the Runtime once per frame, after Update, on game time.

#include "engine/core/System.h"

#include <vector>

namespace engine {

class ParticleSystem;

class ParticleSimulation : public System {
public:
    static ParticleSimulation& current();

    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);

    void afterUpdate() override;

private:
    std::vector<ParticleSystem*> _systems;
};

} // namespace engine
