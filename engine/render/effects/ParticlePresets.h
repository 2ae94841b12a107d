#pragma once

#include "engine/render/effects/ParticleSystem.h"

namespace kestrel::engine {

// Starting points for the game's effects; callers adjust what they need after.
struct ParticlePresets {
    // A short bright cone along the barrel (forward).
    static ParticleSystem::Settings MuzzleFlash();
    // Sparks and dust thrown back from a hit; face the system along the contact normal.
    static ParticleSystem::Settings Impact();
    // A ball of fire and smoke in every direction.
    static ParticleSystem::Settings Explosion();
};

}  // namespace kestrel::engine
