/*
 * Makes and shapes sample buffers for generated clips. NoiseBurst and Random draw from one
 * generator seeded by the clip's name, so adding or reordering those calls changes the values
 * later ones get, while Tone uses no randomness. Filters, gain and fades edit a buffer in place;
 * Mix and Join layer or chain buffers into longer clips.
 */
#include "content/gen/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace kestrel::content {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Unsigned arithmetic wraps on overflow, so a name gives the same seed on every run.
uint64_t Fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Rises linearly to 1 over `attack`, then decays: with attack 0.01 and decay 0.1, t = 0.11 gives
// about 0.37. The floor on `decay` prevents division by zero.
float Envelope(float t, float attack, float decay) {
    float a = attack > 0 ? std::min(1.f, t / attack) : 1.f;
    return a * std::exp(-std::max(0.f, t - attack) / std::max(decay, 1e-4f));
}
}  // namespace

SoundSynth::SoundSynth(std::string_view seedName) : random(Fnv1a(seedName)) {}

SoundSynth::Buffer SoundSynth::NoiseBurst(float seconds, float attack, float decay) {
    Buffer b(size_t(Samples(seconds)));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = random.Range(-1.f, 1.f) * Envelope(float(i) / kRate, attack, decay);
    return b;
}

SoundSynth::Buffer SoundSynth::Tone(float seconds, float from, float to, float attack, float decay,
                                    float harmonics) {
    Buffer b(size_t(Samples(seconds)));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float f = from + (to - from) * std::min(1.f, t / std::max(seconds, 1e-4f));
        // Phase is summed in cycles, so the wave stays continuous while f changes from sample to
        // sample.
        phase += double(f) / kRate;
        float p = float(phase - std::floor(phase)) * kTwoPi;
        float s = std::sin(p) + harmonics * 0.5f * std::sin(2 * p) + harmonics * 0.25f * std::sin(3 * p);
        b[i] = s * Envelope(t, attack, decay);
    }
    return b;
}

void SoundSynth::LowPass(Buffer& b, float cutoff) {
    float a = 1.f - std::exp(-kTwoPi * cutoff / kRate);
    float y = 0;
    for (float& x : b) x = y += a * (x - y);
}

void SoundSynth::HighPass(Buffer& b, float cutoff) {
    float a = 1.f - std::exp(-kTwoPi * cutoff / kRate);
    float low = 0;
    for (float& x : b) {
        // `low` follows the signal as a one-pole low-pass; subtracting it leaves the highs.
        low += a * (x - low);
        x -= low;
    }
}

void SoundSynth::SweepLowPass(Buffer& b, float from, float to) {
    float y = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float f = from + (to - from) * float(i) / float(std::max<size_t>(1, b.size()));
        float a = 1.f - std::exp(-kTwoPi * f / kRate);
        b[i] = y += a * (b[i] - y);
    }
}

void SoundSynth::Mix(Buffer& into, const Buffer& src, float at, float gain) {
    size_t start = size_t(std::max(0, Samples(at)));
    if (into.size() < start + src.size()) into.resize(start + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) into[start + i] += src[i] * gain;
}

void SoundSynth::Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float x : b) m = std::max(m, std::abs(x));
    // A silent or empty buffer has no peak to divide by and stays unchanged.
    if (m <= 0) return;
    for (float& x : b) x *= peak / m;
}

void SoundSynth::FadeOut(Buffer& b, float seconds) {
    size_t n = std::min(b.size(), size_t(Samples(seconds)));
    // With n = 4 the last samples are scaled by 0.75, 0.5, 0.25 and 0.
    for (size_t i = 0; i < n; ++i) b[b.size() - n + i] *= 1.f - float(i + 1) / float(n);
}

void SoundSynth::Scale(Buffer& b, float gain) {
    for (float& x : b) x *= gain;
}

SoundSynth::Buffer SoundSynth::Slice(const Buffer& b, size_t from, size_t to) {
    return Buffer(b.begin() + long(from), b.begin() + long(to));
}

SoundSynth::Buffer SoundSynth::Join(const Buffer& a, const Buffer& b) {
    Buffer out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

}  // namespace kestrel::content
