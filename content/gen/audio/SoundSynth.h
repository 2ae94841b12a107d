#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/time/Random.h"

namespace kestrel::content {

// Building blocks for generated sounds: mono float buffers at 44.1 kHz, filled from a generator
// seeded by the clip's name, so every run (and every client) makes the same samples.
class SoundSynth {
public:
    static constexpr int kRate = 44100;
    using Buffer = std::vector<float>;

    explicit SoundSynth(std::string_view seedName);

    static int Samples(float seconds) { return int(seconds * float(kRate)); }
    Buffer Silence(float seconds) const { return Buffer(size_t(Samples(seconds)), 0.f); }
    // White noise with an attack and an exponential decay (time to fall to 1/e).
    Buffer NoiseBurst(float seconds, float attack, float decay);
    // A sine whose pitch glides from `from` to `to` Hz, with the same envelope.
    static Buffer Tone(float seconds, float from, float to, float attack, float decay, float harmonics = 0.f);

    static void LowPass(Buffer& b, float cutoff);
    static void HighPass(Buffer& b, float cutoff);
    // A low-pass whose cutoff moves linearly from `from` to `to` over the buffer.
    static void SweepLowPass(Buffer& b, float from, float to);
    // Adds `src` × gain starting at `at` seconds, growing `into` when needed.
    static void Mix(Buffer& into, const Buffer& src, float at, float gain = 1.f);
    // Scales so the loudest sample is `peak`.
    static void Normalize(Buffer& b, float peak);
    // Fades the last `seconds` to zero so the clip ends without a click.
    static void FadeOut(Buffer& b, float seconds);
    static void Scale(Buffer& b, float gain);
    // Samples [from, to) of `b`.
    static Buffer Slice(const Buffer& b, size_t from, size_t to);
    // `a` then `b`.
    static Buffer Join(const Buffer& a, const Buffer& b);

    float Random(float lo, float hi) { return random.Range(lo, hi); }

private:
    engine::RandomGenerator random;
};

}  // namespace kestrel::content
