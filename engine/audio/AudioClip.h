#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace kestrel::engine {

// A sound in memory: 16-bit PCM, mono or stereo (interleaved), 44.1 kHz unless said otherwise.
// Mono clips are placed in 3D; stereo clips play as they are.
// A clip may also be made on demand: its length is known at once, its samples are made the first
// time anyone reads them (from any thread, once), so runs without a sound device never pay for them.
class AudioClip : public Asset {
public:
    static constexpr int kDefaultSampleRate = 44100;
    using SampleMaker = std::function<std::vector<int16_t>()>;
    using FloatMaker = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<int16_t> samples, int channels = 1,
              int sampleRate = kDefaultSampleRate);
    // Samples made by `make` on first read; `frames` is the length it makes (the made samples are
    // cut or padded with silence to exactly that, so the length never changes under a player).
    AudioClip(std::string name, int frames, SampleMaker make, int channels = 1,
              int sampleRate = kDefaultSampleRate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // From float samples in -1..1 (clamped).
    static std::shared_ptr<AudioClip> FromFloat(std::string name, const std::vector<float>& samples,
                                                int channels = 1, int sampleRate = kDefaultSampleRate);
    // The same, with the float samples made by `make` on first read.
    static std::shared_ptr<AudioClip> FromFloatOnDemand(std::string name, int frames, FloatMaker make,
                                                        int channels = 1,
                                                        int sampleRate = kDefaultSampleRate);

    uint64_t Id() const { return id; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    int Frames() const { return frames; }
    float Length() const { return float(frames) / float(sampleRate); }
    // Makes the samples when they are not made yet; a second reader waits for the first.
    const std::vector<int16_t>& Samples() const {
        if (!synthesised.load(std::memory_order_acquire)) Synthesise();
        return samples;
    }
    bool IsSynthesised() const { return synthesised.load(std::memory_order_acquire); }

private:
    void Synthesise() const;

    uint64_t id;
    int channels;
    int sampleRate;
    int frames;
    mutable std::vector<int16_t> samples;
    mutable SampleMaker make;
    mutable std::once_flag made;
    mutable std::atomic<bool> synthesised{false};
};

}  // namespace kestrel::engine
