/*
 * Plays music on a single non-spatial voice held for the life of the bus. The backend is only
 * referenced, so it must outlive the bus.
 */
#include "engine/audio/MusicBus.h"

#include <algorithm>

namespace kestrel::engine {

MusicBus::MusicBus(AudioBackend& b) : backend(b), voice(b.CreateVoice()) {
    backend.SetPosition(voice, {}, false);
}

MusicBus::~MusicBus() {
    backend.DestroyVoice(voice);
}

void MusicBus::Play(std::shared_ptr<AudioClip> c, bool loop) {
    if (!c) return;
    // A clip that is paused or stopped does not count as playing, so it is set and started again.
    if (c == clip && IsPlaying()) return;
    clip = std::move(c);
    backend.SetClip(voice, clip.get());
    backend.SetLooping(voice, loop);
    backend.SetGain(voice, volume);
    backend.Play(voice);
}

void MusicBus::Stop() {
    backend.Stop(voice);
}

void MusicBus::Pause() {
    backend.Pause(voice);
}

bool MusicBus::IsPlaying() const {
    return backend.IsPlaying(voice);
}

void MusicBus::SetVolume(float v) {
    volume = std::clamp(v, 0.f, 1.f);
    backend.SetGain(voice, volume);
}

}  // namespace kestrel::engine
