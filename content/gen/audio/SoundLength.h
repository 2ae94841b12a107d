#pragma once

#include <cstddef>
#include <string_view>

#include "content/gen/audio/SoundSynth.h"

namespace kestrel::content {

// SoundSynth's blocks on buffers that hold only their length: a recipe run on it tells how many
// frames the clip will have without making one sample.
class SoundLength {
public:
    static constexpr int kRate = SoundSynth::kRate;
    struct Buffer {
        size_t frames = 0;
        size_t size() const { return frames; }
        void resize(size_t n, float = 0.f) { frames = n; }
    };

    explicit SoundLength(std::string_view) {}

    static int Samples(float seconds) { return SoundSynth::Samples(seconds); }
    Buffer Silence(float seconds) const { return Of(seconds); }
    Buffer NoiseBurst(float seconds, float, float) const { return Of(seconds); }
    static Buffer Tone(float seconds, float, float, float, float, float = 0.f) { return Of(seconds); }

    static void LowPass(Buffer&, float) {}
    static void HighPass(Buffer&, float) {}
    static void SweepLowPass(Buffer&, float, float) {}
    static void Mix(Buffer& into, const Buffer& src, float at, float = 1.f);
    static void Normalize(Buffer&, float) {}
    static void FadeOut(Buffer&, float) {}
    static void Scale(Buffer&, float) {}
    static Buffer Slice(const Buffer&, size_t from, size_t to) { return {to - from}; }
    static Buffer Join(const Buffer& a, const Buffer& b) { return {a.frames + b.frames}; }

private:
    static Buffer Of(float seconds) { return {size_t(Samples(seconds))}; }
};

}  // namespace kestrel::content
