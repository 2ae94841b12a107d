/*
 * Plays clips through one OpenAL device and context, which Open sets up before it hands out an
 * object. A voice is an AL source name, with 0 standing for a voice that could not be made, and
 * calls on 0 do nothing. SetClip pulls a clip's samples through a cache keyed by clip id, so
 * voices playing the same clip share one AL buffer. The destructor releases sources, buffers,
 * context and device in that order, since each depends on the next.
 */
#include "engine/drivers/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/platform/QuietStderr.h"

namespace kestrel::engine {

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (drivers && std::strcmp(drivers, "null") == 0) {
        error = "ALSOFT_DRIVERS is null";
        return nullptr;
    }
    // OpenAL Soft reports to the terminal unless told not to; the user's choice wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = nullptr;
    {
        // ALSA reports every device it cannot open; our one line says whether sound is on.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        error = "no sound device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // No backend object exists yet, so its destructor cannot clean up and both handles are
    // released by hand here.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the sound device gave no context";
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
    b->device = device;
    b->context = context;
    // With the distances set in CreateVoice, gain is 1 / distance: full within 1 unit, 0.25 at 4,
    // and no quieter than 0.002 from 500 outwards.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return b;
}

OpenAlBackend::~OpenAlBackend() {
    // AL refuses to delete a buffer that is still attached to a source, so the sources go first.
    for (unsigned s : sources) alSourceStop(s);
    if (!sources.empty()) alDeleteSources(ALsizei(sources.size()), sources.data());
    for (auto& [id, buffer] : buffers) alDeleteBuffers(1, &buffer);
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(static_cast<ALCcontext*>(context));
    if (device) alcCloseDevice(static_cast<ALCdevice*>(device));
}

// Uploads once per clip id; later calls return the same buffer without looking at the samples
// again.
unsigned OpenAlBackend::Buffer(const AudioClip& clip) {
    auto it = buffers.find(clip.Id());
    if (it != buffers.end()) return it->second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.Samples().data(),
                 ALsizei(clip.Samples().size() * sizeof(int16_t)), clip.SampleRate());
    buffers[clip.Id()] = b;
    return b;
}

AudioBackend::Voice OpenAlBackend::CreateVoice() {
    ALuint s = 0;
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcef(s, AL_REFERENCE_DISTANCE, 1.f);
    alSourcef(s, AL_MAX_DISTANCE, 500.f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.f);
    sources.push_back(s);
    return s;
}

void OpenAlBackend::DestroyVoice(Voice v) {
    auto it = std::find(sources.begin(), sources.end(), v);
    if (it == sources.end()) return;
    alSourceStop(v);
    alDeleteSources(1, &v);
    sources.erase(it);
}

void OpenAlBackend::SetClip(Voice v, const AudioClip* clip) {
    if (!v) return;
    // AL rejects a buffer change on a playing or paused source. A null clip detaches the buffer.
    alSourceStop(v);
    alSourcei(v, AL_BUFFER, clip ? ALint(Buffer(*clip)) : 0);
}

void OpenAlBackend::Play(Voice v) {
    if (v) alSourcePlay(v);
}

void OpenAlBackend::Pause(Voice v) {
    if (v) alSourcePause(v);
}

void OpenAlBackend::Stop(Voice v) {
    if (v) alSourceStop(v);
}

bool OpenAlBackend::IsPlaying(Voice v) const {
    if (!v) return false;
    ALint state = 0;
    alGetSourcei(v, AL_SOURCE_STATE, &state);
    // A paused voice counts as not playing.
    return state == AL_PLAYING;
}

void OpenAlBackend::SetLooping(Voice v, bool loop) {
    if (v) alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetGain(Voice v, float gain) {
    if (v) alSourcef(v, AL_GAIN, std::max(0.f, gain));
}

void OpenAlBackend::SetPosition(Voice v, const Vector3& p, bool spatial) {
    if (!v) return;
    // A non-spatial voice sits at the listener's own position, so neither distance nor direction
    // alters it.
    alSourcei(v, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    if (spatial)
        alSource3f(v, AL_POSITION, p.x, p.y, -p.z);
    else
        alSource3f(v, AL_POSITION, 0.f, 0.f, 0.f);
}

void OpenAlBackend::SetListener(const Vector3& p, const Vector3& f, const Vector3& u) {
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    // Forward comes first, then up, both mirrored in z like the positions; mirroring only some of
    // them would swap left and right.
    float orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace kestrel::engine
