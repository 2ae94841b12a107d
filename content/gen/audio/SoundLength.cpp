#include "content/gen/audio/SoundLength.h"

#include <algorithm>

namespace kestrel::content {

// Grows as SoundSynth::Mix grows its buffer.
void SoundLength::Mix(Buffer& into, const Buffer& src, float at, float) {
    size_t start = size_t(std::max(0, Samples(at)));
    into.frames = std::max(into.frames, start + src.frames);
}

}  // namespace kestrel::content
