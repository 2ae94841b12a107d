/*
 * Gives a scene object a backend voice of its own, created by the first Play() that has a clip and
 * kept while the source is disabled. Clip, loop and volume set before then are only stored, and
 * EnsureVoice() applies them; later changes go straight to the voice. Sources with a voice are
 * listed per engine so that PlaceAll() can move them. One-shots use the audio service's pool
 * instead.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace kestrel::engine {

namespace {
// The engine's sources that hold a voice, placed every frame.
struct VoicedSources {
    std::vector<AudioSource*> sources;
};
std::vector<AudioSource*>& Voiced() { return Engine::Get().State<VoicedSources>().sources; }
}  // namespace

AudioSource::~AudioSource() {
    auto& v = Voiced();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // The backend is a raw pointer owned by the service, so it is used only when the current
    // service still has that same backend.
    if (voice && backend && AudioService::Find() && &AudioService::Find()->Backend() == backend)
        backend->DestroyVoice(voice);
}

AudioBackend* AudioSource::Backend() {
    AudioService* service = AudioService::Find();
    return service ? &service->Backend() : nullptr;
}

void AudioSource::EnsureVoice() {
    AudioBackend* b = Backend();
    if (!b) return;
    if (voice && backend == b) return;
    backend = b;
    voice = b->CreateVoice();
    b->SetClip(voice, clip.get());
    b->SetLooping(voice, loop);
    AudioService* service = AudioService::Find();
    b->SetGain(voice, volume * (service ? service->MasterVolume() : 1.f));
    Voiced().push_back(this);
}

void AudioSource::Place() {
    if (!voice || !backend) return;
    // The blend is a switch here, not a mix: 0.4 plays at the listener, 0.5 at the object.
    backend->SetPosition(voice, GetTransform()->Position(), spatialBlend >= 0.5f);
}

void AudioSource::PlaceAll() {
    for (AudioSource* s : Voiced()) s->Place();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    clip = std::move(c);
    if (voice && backend) backend->SetClip(voice, clip.get());
}

void AudioSource::SetVolume(float v) {
    volume = std::max(0.f, v);
    AudioService* service = AudioService::Find();
    if (voice && backend) backend->SetGain(voice, volume * (service ? service->MasterVolume() : 1.f));
}

void AudioSource::SetLoop(bool l) {
    loop = l;
    if (voice && backend) backend->SetLooping(voice, loop);
}

void AudioSource::Play() {
    if (!clip) return;
    EnsureVoice();
    if (!voice) return;
    // Placed before it starts, so the sound does not begin at the place of an earlier play.
    Place();
    // Play() on a paused voice would carry on from the pause; stopping first makes it start from
    // the beginning.
    backend->Stop(voice);
    backend->Play(voice);
}

void AudioSource::Pause() {
    if (voice && backend) backend->Pause(voice);
}

void AudioSource::UnPause() {
    // Play() on a voice already running could start it over, so a playing voice is left alone.
    if (voice && backend && !backend->IsPlaying(voice)) backend->Play(voice);
}

void AudioSource::Stop() {
    if (voice && backend) backend->Stop(voice);
}

bool AudioSource::IsPlaying() const {
    return voice && backend && backend->IsPlaying(voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    AudioService* service = AudioService::Find();
    if (!service || !c) return;
    // The two volumes multiply: a source at 0.5 with a scale of 0.5 asks for 0.25, before the
    // master volume.
    if (spatialBlend >= 0.5f)
        service->PlayClipAtPoint(c, GetTransform()->Position(), volume * volumeScale);
    else
        service->PlayOneShot(c, volume * volumeScale);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    auto& v = Voiced();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (voice && backend && AudioService::Find() && &AudioService::Find()->Backend() == backend)
        backend->DestroyVoice(voice);
    // Clearing the voice keeps the destructor from destroying it a second time.
    voice = 0;
}

}  // namespace kestrel::engine
