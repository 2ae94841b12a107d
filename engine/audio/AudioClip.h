#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace kestrel::engine {

// A sound in memory: 16-bit PCM, mono or stereo (interleaved), 44.1 kHz unless said otherwise.
// Mono clips are placed in 3D; stereo clips play as they are.
class AudioClip : public Asset {
public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip(std::string name, std::vector<int16_t> samples, int channels = 1,
              int sampleRate = kDefaultSampleRate);
    // From float samples in -1..1 (clamped).
    static std::shared_ptr<AudioClip> FromFloat(std::string name, const std::vector<float>& samples,
                                                int channels = 1, int sampleRate = kDefaultSampleRate);

    uint64_t Id() const { return id; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    int Frames() const { return channels > 0 ? int(samples.size()) / channels : 0; }
    float Length() const { return sampleRate > 0 ? float(Frames()) / float(sampleRate) : 0.f; }
    const std::vector<int16_t>& Samples() const { return samples; }

private:
    uint64_t id;
    std::vector<int16_t> samples;
    int channels;
    int sampleRate;
};

}  // namespace kestrel::engine
