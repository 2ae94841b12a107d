#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Texture.h"
#include "engine/time/Random.h"

namespace kestrel::engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
};

// Camera-facing billboards: muzzle flashes, impact sparks, explosions, celebration bursts. A burst
// emits `burstCount` particles at once on Play (scaled by the quality level's particle scale);
// with a rate it keeps emitting until Stop. Particles live in world space.
class ParticleSystem final : public Component {
public:
    struct Settings {
        int burstCount = 20;
        float rate = 0.f;      // per second while playing
        float duration = 0.f;  // of continuous emission; 0: until Stop
        float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
        float speedMin = 1.f, speedMax = 3.f;
        float sizeMin = 0.1f, sizeMax = 0.2f;
        float endSizeFactor = 0.5f;
        // Emission spreads around the transform's forward by this half angle (180: every way).
        float coneAngle = 180.f;
        Vector3 gravity{0, -9.81f, 0};
        float drag = 0.f;
        Color startColor{1, 0.85f, 0.4f, 1};
        Color endColor{1, 0.3f, 0.1f, 0};
        bool additive = true;
        bool playOnEnable = false;
        int maxParticles = 512;
    };

    ~ParticleSystem() override;

    Settings& GetSettings() { return settings; }
    const Settings& GetSettings() const { return settings; }
    void SetTexture(std::shared_ptr<Texture> t) { texture = std::move(t); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }

    void Play();
    void Stop();  // stops emitting; living particles fade out
    void Clear();
    bool IsPlaying() const { return playing; }
    bool HasParticles() const { return !particles.empty(); }
    void Emit(int count);
    void Simulate(float dt);

    const std::vector<Particle>& Particles() const { return particles; }
    // Colour of a particle at its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Settings settings;
    std::shared_ptr<Texture> texture;
    std::vector<Particle> particles;
    RandomGenerator random{0x9e3779b9u};
    bool seeded = false;
    bool playing = false;
    float playTime = 0.f;
    float emitCarry = 0.f;
};

}  // namespace kestrel::engine
