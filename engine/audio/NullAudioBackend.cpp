/*
 * Stands in for a sound device by keeping a playhead for each voice. Play(), Pause() and Stop()
 * change only flags and time, and Advance() moves the playing voices on, so a sound ends only when
 * the clock is moved past its length. Calls on an unknown voice are ignored.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace kestrel::engine {

AudioBackend::Voice NullAudioBackend::CreateVoice() {
    voices[next] = State();
    return next++;
}

void NullAudioBackend::SetClip(Voice v, const AudioClip* clip) {
    auto it = voices.find(v);
    if (it == voices.end()) return;
    // A new clip leaves the voice stopped at the start but keeps its loop setting.
    it->second = State{clip ? clip->Length() : 0.f, 0.f, false, false, it->second.loop};
}

void NullAudioBackend::Play(Voice v) {
    auto it = voices.find(v);
    // An empty clip never starts, which also keeps Advance() from dividing by a zero length.
    if (it == voices.end() || it->second.length <= 0) return;
    if (!it->second.paused) it->second.time = 0;
    it->second.playing = true;
    it->second.paused = false;
}

void NullAudioBackend::Pause(Voice v) {
    auto it = voices.find(v);
    if (it == voices.end() || !it->second.playing) return;
    it->second.playing = false;
    it->second.paused = true;
}

void NullAudioBackend::Stop(Voice v) {
    auto it = voices.find(v);
    if (it == voices.end()) return;
    it->second.playing = it->second.paused = false;
    it->second.time = 0;
}

bool NullAudioBackend::IsPlaying(Voice v) const {
    auto it = voices.find(v);
    return it != voices.end() && it->second.playing;
}

void NullAudioBackend::SetLooping(Voice v, bool loop) {
    auto it = voices.find(v);
    if (it != voices.end()) it->second.loop = loop;
}

void NullAudioBackend::Advance(float seconds) {
    for (auto& [v, s] : voices) {
        if (!s.playing) continue;
        s.time += seconds;
        if (s.time < s.length) continue;
        // Whole loops are taken off at once, so a long step still lands correctly: time 5 in a
        // clip of length 2 becomes 1.
        if (s.loop)
            s.time -= s.length * float(int(s.time / s.length));
        else
            s.playing = false, s.time = 0;
    }
}

}  // namespace kestrel::engine
