#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel::engine {
class AudioClip;
}

namespace kestrel {

// Plays the game's sounds by clip name, so that online the same name can be sent to everyone:
// online a sound goes to every client, this one included, through the scene's sounds identity.
class ShotSoundManager : public SceneSingleton<ShotSoundManager> {
public:
    // The scene's clips; empty means every clip the engine has.
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clipsDict;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MakeSound(const std::string& clipName, const engine::Vector3& position, float volume);
    void MakeSound(const std::shared_ptr<engine::AudioClip>& sound, const engine::Vector3& position,
                   float volume);
    void MakeShotSound(const std::shared_ptr<engine::AudioClip>& shotSound, const engine::Vector3& position);
    void MakeReloadStartSound(const std::shared_ptr<engine::AudioClip>& reloadSound,
                              const engine::Vector3& position);
    void MakeReloadEndSound(const std::shared_ptr<engine::AudioClip>& reloadEndSound,
                            const engine::Vector3& position);
    void RPC_MakeSound(const std::string& soundId, const engine::Vector3& position, float volume);
    std::shared_ptr<engine::AudioClip> GetSoundById(const std::string& soundId);
    void MakeBombBangSound(const engine::Vector3& position);
    void MakeGGKillSound(const engine::Vector3& position);

    // Sounds played so far, for tests and the autopilot's ears.
    int PlayedCount() const { return played; }

private:
    void FillClips();
    bool filled = false;
    bool attached = false;  // to the online match's sounds identity
    std::set<std::string, std::less<>> engineClipNames;
    void PlayLocal(const std::string& soundId, const engine::Vector3& position, float volume);
    int played = 0;
};

}  // namespace kestrel
