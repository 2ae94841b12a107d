#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace kestrel::engine {

// OpenAL Soft on the default device. Clips become AL buffers on first use; positions turn from our
// left-handed frame into OpenAL's right-handed one here (z is mirrored).
class OpenAlBackend final : public AudioBackend {
public:
    // None, with the reason in `error`, when no device or context opens, or when ALSOFT_DRIVERS
    // is "null" (OpenAL's own chatter is silenced unless ALSOFT_LOGLEVEL says otherwise).
    static std::unique_ptr<OpenAlBackend> Open(std::string& error);
    ~OpenAlBackend() override;

    const char* Name() const override { return "openal"; }
    Voice CreateVoice() override;
    void DestroyVoice(Voice v) override;
    void SetClip(Voice v, const AudioClip* clip) override;
    void Play(Voice v) override;
    void Pause(Voice v) override;
    void Stop(Voice v) override;
    bool IsPlaying(Voice v) const override;
    void SetLooping(Voice v, bool loop) override;
    void SetGain(Voice v, float gain) override;
    void SetPosition(Voice v, const Vector3& position, bool spatial) override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;

private:
    OpenAlBackend() = default;
    unsigned Buffer(const AudioClip& clip);

    void* device = nullptr;
    void* context = nullptr;
    std::unordered_map<uint64_t, unsigned> buffers;
    std::vector<unsigned> sources;
};

}  // namespace kestrel::engine
