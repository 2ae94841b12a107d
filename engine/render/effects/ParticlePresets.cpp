/*
 * Fills a fresh Settings for each effect and returns it by value, so a caller can change its copy
 * freely. Fields not set here keep their defaults, among them a rate of 0, which makes each preset
 * a single burst.
 */
#include "engine/render/effects/ParticlePresets.h"

namespace kestrel::engine {

ParticleSystem::Settings ParticlePresets::MuzzleFlash() {
    ParticleSystem::Settings s;
    s.burstCount = 12;
    s.coneAngle = 12.f;
    s.speedMin = 4.f, s.speedMax = 9.f;
    s.lifetimeMin = 0.04f, s.lifetimeMax = 0.09f;
    s.sizeMin = 0.05f, s.sizeMax = 0.14f;
    s.endSizeFactor = 1.6f;
    s.gravity = Vector3(0.f);
    s.startColor = {1.f, 0.92f, 0.6f, 1.f};
    s.endColor = {1.f, 0.5f, 0.1f, 0.f};
    return s;
}

ParticleSystem::Settings ParticlePresets::Impact() {
    ParticleSystem::Settings s;
    s.burstCount = 14;
    s.coneAngle = 60.f;
    s.speedMin = 1.5f, s.speedMax = 4.f;
    s.lifetimeMin = 0.2f, s.lifetimeMax = 0.5f;
    s.sizeMin = 0.03f, s.sizeMax = 0.07f;
    // Gravity and endSizeFactor stay at their defaults, so these particles fall and shrink to half
    // size.
    s.startColor = {1.f, 0.85f, 0.5f, 1.f};
    s.endColor = {0.5f, 0.45f, 0.4f, 0.f};
    return s;
}

ParticleSystem::Settings ParticlePresets::Explosion() {
    ParticleSystem::Settings s;
    s.burstCount = 120;
    s.coneAngle = 180.f;
    s.speedMin = 2.f, s.speedMax = 9.f;
    // At a step of 1/60 s this takes about 4% of the speed.
    s.drag = 2.5f;
    s.gravity = {0, 1.5f, 0};  // hot gas rises
    s.lifetimeMin = 0.5f, s.lifetimeMax = 1.4f;
    s.sizeMin = 0.4f, s.sizeMax = 1.2f;
    s.endSizeFactor = 2.2f;
    s.startColor = {1.f, 0.75f, 0.3f, 1.f};
    s.endColor = {0.25f, 0.22f, 0.2f, 0.f};
    s.additive = false;
    return s;
}

}  // namespace kestrel::engine
