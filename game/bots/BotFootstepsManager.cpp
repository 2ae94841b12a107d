/*
 * Plays the walking clip while the nav agent moves and pauses it when the agent slows, judged
 * afresh on each fixed step.
 */
#include "game/bots/BotFootstepsManager.h"

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/profile/SettingsData.h"

namespace kestrel {

using namespace engine;

void BotFootstepsManager::Start() {
    // References set beforehand are kept; only empty ones are looked up on this object.
    if (!audioSource) audioSource.Reset(GetComponent<AudioSource>());
    if (!nav) nav.Reset(GetComponent<NavMeshAgent>());
    if (AudioSource* source = audioSource.Get()) source->SetClip(audioClipWalking);
}

void BotFootstepsManager::FixedUpdate() {
    NavMeshAgent* agent = nav.Get();
    AudioSource* source = audioSource.Get();
    if (!agent || !source) return;
    Vector3 v = agent->Velocity();
    // Squared speed against the squared limit, so no root is needed: (0.8, 0, 0.7) gives 1.13 and
    // counts as walking.
    if (glm::dot(v, v) > 1) {
        if (!source->IsPlaying() && SettingsData::Get().sound) source->Play();
    } else if (source->IsPlaying()) {
        source->Pause();
    }
}

}  // namespace kestrel
