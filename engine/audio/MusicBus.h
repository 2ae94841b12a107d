#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace kestrel::engine {

// The music channel: one clip at a time at the listener, with a volume the game tweens (menu 0.3,
// results 0.05). It belongs to the audio service, so it plays on across scene loads.
class MusicBus {
public:
    explicit MusicBus(AudioBackend& backend);
    ~MusicBus();
    MusicBus(const MusicBus&) = delete;
    MusicBus& operator=(const MusicBus&) = delete;

    // Starting the clip that is already playing changes nothing.
    void Play(std::shared_ptr<AudioClip> clip, bool loop = true);
    void Stop();
    void Pause();
    bool IsPlaying() const;
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    float Volume() const { return volume; }
    void SetVolume(float v);

private:
    AudioBackend& backend;
    AudioBackend::Voice voice = 0;
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
};

}  // namespace kestrel::engine
