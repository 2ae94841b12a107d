/*
 * Plays sounds by clip name at a point in the world. MakeSound hands the name to the combat
 * network when this manager is attached to an online match, and otherwise goes straight to
 * RPC_MakeSound, which checks the sound setting before PlayLocal finds and plays the clip. The
 * bomb and GG kill sounds skip the network and play only here. Clips come from the scene's list
 * or, if that is empty, from the engine on first use.
 */
#include "game/combat/weapons/effects/ShotSoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "game/combat/network/CombatNetwork.h"
#include "game/profile/SettingsData.h"

namespace kestrel {

using namespace engine;

void ShotSoundManager::Awake() {
    SceneSingleton<ShotSoundManager>::Awake();
    // An object that did not survive the base Awake must not attach itself to the network.
    if (!IsAlive()) return;
    // Made with the scene, so the identity answers before the scene's first frame ends.
    if (CombatNetwork* network = CombatNetwork::Online()) attached = network->AttachSounds(*this);
}

void ShotSoundManager::OnDestroy() {
    // Only a manager that attached may detach, so one that never did leaves the network's link
    // alone.
    if (!attached) return;
    attached = false;
    if (CombatNetwork* network = CombatNetwork::Installed()) network->DetachSounds(*this);
}

void ShotSoundManager::Start() {
    FillClips();
}

// Runs once, from Start or from the first lookup, so a sound asked for before Start still finds
// its clip. Clips added to the list afterwards are not picked up.
void ShotSoundManager::FillClips() {
    if (filled) return;
    filled = true;
    // Without a list of its own the scene may use every clip the engine has; those are made on
    // first use, so a match never synthesises what it does not play.
    if (clips.empty())
        for (auto& name : AudioClips::Names()) engineClipNames.insert(std::move(name));
    // Null entries are skipped, and of two clips with the same name the later one wins.
    for (const auto& clip : clips)
        if (clip) clipsDict[clip->name] = clip;
}

void ShotSoundManager::MakeSound(const std::string& clipName, const Vector3& position, float volume) {
    // Offline every sound is local; online it goes to every client, this one included.
    if (CombatNetwork* network = attached ? CombatNetwork::Online() : nullptr)
        network->SendSound(clipName, position, volume);
    else
        RPC_MakeSound(clipName, position, volume);
}

void ShotSoundManager::MakeSound(const std::shared_ptr<AudioClip>& sound, const Vector3& position,
                                 float volume) {
    // A weapon without this clip stays silent and sends nothing online.
    if (!sound) return;
    MakeSound(sound->name, position, volume);
}

void ShotSoundManager::MakeShotSound(const std::shared_ptr<AudioClip>& shotSound, const Vector3& position) {
    MakeSound(shotSound, position, 0.3f);
}

void ShotSoundManager::MakeReloadStartSound(const std::shared_ptr<AudioClip>& reloadSound,
                                            const Vector3& position) {
    MakeSound(reloadSound, position, 1);
}

void ShotSoundManager::MakeReloadEndSound(const std::shared_ptr<AudioClip>& reloadEndSound,
                                          const Vector3& position) {
    MakeSound(reloadEndSound, position, 1);
}

void ShotSoundManager::RPC_MakeSound(const std::string& soundId, const Vector3& position, float volume) {
    // The setting is read where the sound is played and not where it is sent, so a muted player's
    // shots still go out to the others.
    if (!SettingsData::GetSound()) return;
    PlayLocal(soundId, position, volume);
}

std::shared_ptr<AudioClip> ShotSoundManager::GetSoundById(const std::string& soundId) {
    FillClips();
    auto it = clipsDict.find(soundId);
    if (it != clipsDict.end()) return it->second;
    // A clip found here is kept in clipsDict, so the next lookup ends above. A failed lookup is
    // not remembered and logs again each time.
    if (engineClipNames.count(soundId))
        if (auto clip = AudioClips::Find(soundId)) return clipsDict[soundId] = clip;
    Log("NO AUDIO FOR " + soundId);
    return nullptr;
}

void ShotSoundManager::MakeBombBangSound(const Vector3& position) {
    if (SettingsData::GetSound()) PlayLocal("bomb_bang", position, 1);
}

void ShotSoundManager::MakeGGKillSound(const Vector3& position) {
    if (SettingsData::GetSound()) PlayLocal("gg_kill", position, 1);
}

void ShotSoundManager::PlayLocal(const std::string& soundId, const Vector3& position, float volume) {
    auto clip = GetSoundById(soundId);
    if (!clip) return;
    // Counted before the audio service is looked up, so the count also rises when there is none.
    ++played;
    if (auto* audio = AudioService::Find()) audio->PlayClipAtPoint(clip, position, volume);
}

}  // namespace kestrel
