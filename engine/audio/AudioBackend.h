#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace kestrel::engine {

class AudioClip;

// The sound device behind the audio service: OpenAL Soft, or the null backend that plays nothing
// but keeps time, so "is it playing" answers the same with no device.
class AudioBackend {
public:
    using Voice = uint32_t;  // 0 is none

    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice v) = 0;
    virtual void SetClip(Voice v, const AudioClip* clip) = 0;
    virtual void Play(Voice v) = 0;  // from the start, or on from a pause
    virtual void Pause(Voice v) = 0;
    virtual void Stop(Voice v) = 0;
    virtual bool IsPlaying(Voice v) const = 0;
    virtual void SetLooping(Voice v, bool loop) = 0;
    virtual void SetGain(Voice v, float gain) = 0;
    // Spatial voices sit at a world position; others play at the listener.
    virtual void SetPosition(Voice v, const Vector3& position, bool spatial) = 0;
    virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
    // Moves the clock of the null backend; real devices keep their own.
    virtual void Advance(float seconds) {}
};

}  // namespace kestrel::engine
