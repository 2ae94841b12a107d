#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace kestrel::engine {

// No sound device: voices keep their state and a play position that moves with Advance, so a clip
// stops "playing" after its length (or never, when looping).
class NullAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    Voice CreateVoice() override;
    void DestroyVoice(Voice v) override { voices.erase(v); }
    void SetClip(Voice v, const AudioClip* clip) override;
    void Play(Voice v) override;
    void Pause(Voice v) override;
    void Stop(Voice v) override;
    bool IsPlaying(Voice v) const override;
    void SetLooping(Voice v, bool loop) override;
    void SetGain(Voice v, float gain) override {}
    void SetPosition(Voice v, const Vector3& position, bool spatial) override {}
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override {}
    void Advance(float seconds) override;

private:
    struct State {
        float length = 0;
        float time = 0;
        bool playing = false;
        bool paused = false;
        bool loop = false;
    };
    Voice next = 1;
    std::unordered_map<Voice, State> voices;
};

}  // namespace kestrel::engine
