#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace kestrel::engine {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string n, std::vector<int16_t> s, int c, int rate)
    : id(nextClipId++), samples(std::move(s)), channels(std::clamp(c, 1, 2)), sampleRate(std::max(1, rate)) {
    name = std::move(n);
    samples.resize(samples.size() - samples.size() % size_t(channels));
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, const std::vector<float>& in, int channels,
                                                int sampleRate) {
    std::vector<int16_t> pcm(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        float v = std::isfinite(in[i]) ? std::clamp(in[i], -1.f, 1.f) : 0.f;
        pcm[i] = int16_t(std::lround(v * 32767.f));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm), channels, sampleRate);
}

}  // namespace kestrel::engine
