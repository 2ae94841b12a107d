/*
 * Runs an engine's sound over one backend, real or null. One-shots share a pool of voices that
 * Start() reuses, grows and finally steals from, while scene sources and the music bus hold voices
 * of their own. Render() advances the backend's clock, moves the listener to the active one and
 * then places the sources. A warmer exists only with a real backend, so Warm() does nothing on the
 * null one.
 */
#include "engine/audio/AudioService.h"

#include <cstring>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipWarmer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrel::engine {

// The music bus keeps a reference to the backend, so the backend must stay declared ahead of it in
// the class.
AudioService::AudioService(std::unique_ptr<AudioBackend> b)
    : backend(b ? std::move(b) : std::make_unique<NullAudioBackend>()),
      music(std::make_unique<MusicBus>(*backend)) {
    // The null backend needs only lengths: a headless run never makes a sample.
    if (IsNull()) return;
    warmer = std::make_unique<ClipWarmer>();
    // Clips made before this service could be found were not handed to its warmer, so they are
    // queued now.
    AudioClips::WarmAll(*warmer);
}

AudioService::~AudioService() {
    for (OneShot& o : oneShots) backend->DestroyVoice(o.voice);
    // The bus destroys its voice through the backend, so it has to go while the backend is alive.
    music.reset();
}

AudioService* AudioService::Find() {
    return Engine::Exists() ? Engine::Get().GetService<AudioService>() : nullptr;
}

AudioService* AudioService::Install(Engine& engine, std::unique_ptr<AudioBackend> device) {
    if (!device) {
        Log("audio: no sound device; sound is off");
        device = std::make_unique<NullAudioBackend>();
    }
    return engine.AddService(std::make_unique<AudioService>(std::move(device)));
}

AudioService* AudioService::Install(Engine& engine, bool headless) { return Install(engine, nullptr); }

void AudioService::Warm(const std::shared_ptr<AudioClip>& clip) {
    if (warmer && clip) warmer->Warm(clip);
}

bool AudioService::IsNull() const {
    // The reported name decides this, so a backend's Name() also decides whether clips are warmed.
    return std::strcmp(backend->Name(), "null") == 0;
}

void AudioService::SetMasterVolume(float v) {
    masterVolume = std::max(0.f, v);
}

// Takes the first idle voice, else a new one while the pool is below kMaxOneShots, else the one
// started longest ago. If the pool is empty and no voice can be created, the sound is dropped.
void AudioService::Start(const std::shared_ptr<AudioClip>& clip, const Vector3& position, bool spatial,
                         float volume) {
    if (!clip || clip->Frames() == 0) return;
    OneShot* slot = nullptr;
    for (OneShot& o : oneShots)
        if (!backend->IsPlaying(o.voice)) {
            slot = &o;
            break;
        }
    if (!slot && int(oneShots.size()) < kMaxOneShots) {
        AudioBackend::Voice v = backend->CreateVoice();
        if (v) {
            oneShots.push_back({v, nullptr, 0});
            slot = &oneShots.back();
        }
    }
    if (!slot) {
        if (oneShots.empty()) return;
        slot = &oneShots.front();
        // With started values 7, 5 and 9, the voice marked 5 gives way.
        for (OneShot& o : oneShots)
            if (o.started < slot->started) slot = &o;
    }
    slot->clip = clip;
    // A counter rather than a clock, so sounds started in the same frame still have an order.
    slot->started = ++oneShotCount;
    backend->SetClip(slot->voice, clip.get());
    backend->SetLooping(slot->voice, false);
    backend->SetGain(slot->voice, volume * masterVolume);
    backend->SetPosition(slot->voice, position, spatial);
    backend->Play(slot->voice);
}

void AudioService::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                   float volume) {
    Start(clip, position, true, volume);
}

void AudioService::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    Start(clip, Vector3(0.f), false, volume);
}

int AudioService::PlayingOneShots() const {
    int n = 0;
    for (const OneShot& o : oneShots) n += backend->IsPlaying(o.voice) ? 1 : 0;
    return n;
}

void AudioService::Render() {
    backend->Advance(Time::deltaTime());
    if (AudioListener* listener = AudioListener::Active()) {
        const Transform* t = listener->GetTransform();
        listenerPosition = t->Position();
        backend->SetListener(listenerPosition, t->Forward(), t->Up());
    }
    AudioSource::PlaceAll();
}

}  // namespace kestrel::engine
