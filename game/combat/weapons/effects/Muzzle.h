#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class AudioClip;
class Light;
class ParticleSystem;
class Sprite;
class Transform;
}  // namespace kestrel::engine

namespace kestrel {

// The end of the barrel: the shot's sound and its flash of particles and light.
class Muzzle : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> socket;
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::AudioClip> audioClipFire;
    engine::Ref<engine::ParticleSystem> particlesFire;
    int particlesFireCount = 5;
    engine::Ref<engine::Light> flashLight;
    float flashLightDuration = 0.05f;

    engine::Transform* GetSocket() const { return socket.Get(); }
    const std::shared_ptr<engine::Sprite>& GetSprite() const { return sprite; }
    const std::shared_ptr<engine::AudioClip>& GetAudioClipFire() const { return audioClipFire; }
    engine::ParticleSystem* GetParticlesFire() const { return particlesFire.Get(); }
    int GetParticlesFireCount() const { return particlesFireCount; }
    engine::Light* GetFlashLight() const { return flashLight.Get(); }
    float GetFlashLightDuration() const { return flashLightDuration; }

    // Muzzle flash: a burst of particles and the light for its duration.
    void Effect();

    void Awake() override;
    void Update() override;

private:
    float lightOffTime = -1;
};

}  // namespace kestrel
