#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Component.h"

namespace kestrel::engine {
class AudioClip;
class AudioSource;
class NavMeshAgent;
}  // namespace kestrel::engine

namespace kestrel {

// Footsteps while the bot walks faster than 1 m/s, when the sound setting is on.
class BotFootstepsManager : public engine::Behaviour {
public:
    engine::Ref<engine::NavMeshAgent> nav;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> audioClipWalking;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace kestrel
