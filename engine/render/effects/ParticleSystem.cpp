/*
 * Emits, moves and ages the particles of one component, which is registered while enabled. Play
 * resets the timers and emits the burst; Update then runs Simulate, which emits by rate while
 * playing, moves the survivors and drops the expired. Stop only ends emission, while Clear and
 * OnDisable remove the particles.
 */
#include "engine/render/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/QualitySettings.h"

namespace kestrel::engine {

ParticleSystem::~ParticleSystem() {
    ComponentRegistry<ParticleSystem>::Remove(this);
}

void ParticleSystem::OnEnable() {
    ComponentRegistry<ParticleSystem>::Add(this);
    if (settings.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    ComponentRegistry<ParticleSystem>::Remove(this);
    playing = false;
    particles.clear();
}

void ParticleSystem::Play() {
    if (!seeded) {
        // Each system its own sequence, the same on every run.
        random.Seed(InstanceId());
        seeded = true;
    }
    playing = true;
    playTime = 0;
    emitCarry = 0;
    Emit(settings.burstCount);
    // Without a rate there is nothing left to emit; the burst lives on, since Simulate moves
    // particles whether playing or not.
    if (settings.rate <= 0) playing = false;
}

void ParticleSystem::Stop() {
    playing = false;
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    float scale = QualitySettings::Current().particleScale;
    // A positive count never scales down to nothing: 3 at scale 0.1 rounds to 0 and becomes 1.
    int n = count > 0 ? std::max(1, int(std::lround(float(count) * scale))) : 0;
    if (particles.capacity() < size_t(settings.maxParticles))
        particles.reserve(size_t(settings.maxParticles));
    const Transform* t = GetTransform();
    Vector3 origin = t->Position();
    Quaternion rotation = t->Rotation();
    float cosCone = std::cos(std::clamp(settings.coneAngle, 0.f, 180.f) * math::kDeg2Rad);
    // Particles over the cap are skipped, not emitted later.
    for (int i = 0; i < n && int(particles.size()) < settings.maxParticles; ++i) {
        // A direction inside the cone around forward, evenly over the cap.
        float z = random.Range(cosCone, 1.f);
        float a = random.Range(0.f, 2.f * float(M_PI));
        float r = std::sqrt(std::max(0.f, 1.f - z * z));
        Vector3 dir = rotation * Vector3(r * std::cos(a), r * std::sin(a), z);
        Particle p;
        p.position = origin;
        p.velocity = dir * random.Range(settings.speedMin, settings.speedMax);
        p.age = 0;
        // The floor keeps the division by lifetime in ColorOf and SizeOf valid.
        p.lifetime = std::max(0.01f, random.Range(settings.lifetimeMin, settings.lifetimeMax));
        p.size = random.Range(settings.sizeMin, settings.sizeMax);
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (playing) {
        playTime += dt;
        // The fraction is carried over: rate 30 at 1/60 s adds 0.5 a step, so one particle comes
        // every second step.
        emitCarry += settings.rate * dt;
        int n = int(emitCarry);
        emitCarry -= float(n);
        if (n > 0) Emit(n);
        if (settings.duration > 0 && playTime >= settings.duration) playing = false;
    }
    // Held at 0 so that a long step stops a particle instead of turning it back.
    float damping = std::max(0.f, 1.f - settings.drag * dt);
    size_t kept = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
        Particle p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + settings.gravity * dt) * damping;
        p.position += p.velocity * dt;
        // Survivors move down in place; kept never passes i, so nothing unread is overwritten.
        particles[kept++] = p;
    }
    particles.resize(kept);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(settings.startColor, settings.endColor, math::Clamp01(p.age / p.lifetime));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * math::Lerp(1.f, settings.endSizeFactor, math::Clamp01(p.age / p.lifetime));
}

}  // namespace kestrel::engine
