/*
 * Effect emits the particles and turns the light on with a time to end, and Update turns it off
 * once that time has come.
 */
#include "game/combat/weapons/effects/Muzzle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Drawing.h"
#include "engine/render/Light.h"
#include "engine/render/effects/ParticleSystem.h"

namespace kestrel {

void Muzzle::Awake() {
    if (auto* light = flashLight.Get()) light->SetEnabled(false);
}

void Muzzle::Effect() {
    if (!engine::Drawing::Active()) return;
    if (auto* particles = particlesFire.Get()) particles->Emit(particlesFireCount);
    if (auto* light = flashLight.Get()) {
        light->SetEnabled(true);
        // A new shot moves the end on: with 0.05 seconds, shots closer together than that (above
        // 1200 a minute) keep the light on throughout.
        lightOffTime = engine::Time::time() + flashLightDuration;
    }
}

void Muzzle::Update() {
    // A negative time means that no flash is running.
    if (lightOffTime < 0 || engine::Time::time() < lightOffTime) return;
    lightOffTime = -1;
    if (auto* light = flashLight.Get()) light->SetEnabled(false);
}

}  // namespace kestrel
