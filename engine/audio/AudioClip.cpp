/*
 * Holds 16-bit PCM that is either given at construction or made by a recipe on first read. Both
 * constructors settle channels, rate and frame count at once, so a clip's length can be read
 * without its samples. The synthesised flag is released only after the samples are stored, so a
 * reader that sees it set can read them without a lock; other readers go through Synthesise().
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace kestrel::engine {

namespace {

std::atomic<uint64_t> nextClipId{1};

std::vector<int16_t> ToPcm(const std::vector<float>& in) {
    std::vector<int16_t> pcm(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // NaN would pass through clamp, so non-finite input becomes silence.
        float v = std::isfinite(in[i]) ? std::clamp(in[i], -1.f, 1.f) : 0.f;
        // Scaling by 32767 keeps both ends inside int16_t: -1 gives -32767, 1 gives 32767, and 0.5
        // rounds to 16384.
        pcm[i] = int16_t(std::lround(v * 32767.f));
    }
    return pcm;
}

}  // namespace

AudioClip::AudioClip(std::string n, std::vector<int16_t> s, int c, int rate)
    : id(nextClipId++), channels(std::clamp(c, 1, 2)), sampleRate(std::max(1, rate)), samples(std::move(s)) {
    name = std::move(n);
    // Drops a trailing partial frame: 5 stereo samples become 4, which is 2 frames.
    samples.resize(samples.size() - samples.size() % size_t(channels));
    frames = int(samples.size()) / channels;
    synthesised.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string n, int f, SampleMaker m, int c, int rate)
    : id(nextClipId++),
      channels(std::clamp(c, 1, 2)),
      sampleRate(std::max(1, rate)),
      frames(std::max(0, f)),
      make(std::move(m)) {
    name = std::move(n);
    if (make) return;
    samples.assign(size_t(frames) * size_t(channels), 0);  // nothing to make it from: silence
    synthesised.store(true, std::memory_order_release);
}

void AudioClip::Synthesise() const {
    // If the recipe throws, call_once does not count the call as done, and the next reader runs it
    // again.
    std::call_once(made, [this] {
        std::vector<int16_t> s = make();
        s.resize(size_t(frames) * size_t(channels), 0);
        samples = std::move(s);
        make = nullptr;  // frees what the recipe captured
        synthesised.store(true, std::memory_order_release);
    });
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, const std::vector<float>& in, int channels,
                                                int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), ToPcm(in), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromFloatOnDemand(std::string name, int frames, FloatMaker make,
                                                        int channels, int sampleRate) {
    SampleMaker pcm;
    // An empty maker has to stay empty here: wrapped in a lambda it would look callable, and the
    // constructor would not fall back to silence.
    if (make) pcm = [make = std::move(make)] { return ToPcm(make()); };
    return std::make_shared<AudioClip>(std::move(name), frames, std::move(pcm), channels, sampleRate);
}

}  // namespace kestrel::engine
