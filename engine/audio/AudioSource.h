#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace kestrel::engine {

// A sound that comes from its object (bot footsteps, a grenade's clink). Spatial blend 0 plays
// at the listener, 1 at the transform's position (followed every frame).
class AudioSource final : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    // Stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> c);
    float Volume() const { return volume; }
    void SetVolume(float v);
    bool Loop() const { return loop; }
    void SetLoop(bool l);
    float SpatialBlend() const { return spatialBlend; }
    void SetSpatialBlend(float b) { spatialBlend = b; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool p) { playOnAwake = p; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    // Plays `clip` once at this source's place without touching its own clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioService;
    // Moves every source with a voice to its object (the service, once per frame).
    static void PlaceAll();
    AudioBackend* Backend();
    void EnsureVoice();
    void Place();

    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    bool loop = false;
    float spatialBlend = 0.f;
    bool playOnAwake = false;
    AudioBackend::Voice voice = 0;
    AudioBackend* backend = nullptr;
};

}  // namespace kestrel::engine
