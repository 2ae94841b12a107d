/*
 * Starts the menu music silently on the engine's music bus and from then on changes its loudness
 * through fades. Every change passes through FadeTo, which replaces the fade still running.
 * Without an audio service the bus is null, and each access to it is skipped.
 */
#include "game/settings/MusicController.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/profile/SettingsData.h"

namespace kestrel {

namespace {

engine::MusicBus* Bus() {
    engine::AudioService* audio = engine::AudioService::Find();
    return audio ? &audio->Music() : nullptr;
}

}  // namespace

void MusicController::Awake() {
    SceneSingleton<MusicController>::Awake();
    // The base Awake can remove this object as a duplicate, which must then not be kept across
    // scene loads.
    if (!IsAlive()) return;
    engine::DontDestroyOnLoad(GetGameObject());
}

void MusicController::Start() {
    if (engine::MusicBus* bus = Bus()) {
        // Silence comes before Play, so the clip is not heard at the bus's earlier volume before
        // the fade in.
        bus->SetVolume(0);
        if (auto clip = engine::AudioClips::Find(kMusicClip)) bus->Play(clip, true);
    }
    TryPlayMusic(0.3f);
}

void MusicController::TryPlayMusic(float volume) {
    FadeTo(SettingsData::GetSound() ? volume : 0.f, kFadeIn);
}

void MusicController::StopMusic() {
    FadeTo(0, kFadeOut);
}

void MusicController::FadeTo(float volume, float duration) {
    target = volume;
    // The old fade has to go first, or two tweens would write different volumes to the same bus.
    engine::Tweens::Kill(this);
    engine::Tweens::To<float>(
        this, [this] { return Volume(); },
        [](float v) {
            if (engine::MusicBus* bus = Bus()) bus->SetVolume(v);
        },
        volume, duration);
}

float MusicController::Volume() const {
    engine::MusicBus* bus = Bus();
    return bus ? bus->Volume() : 0.f;
}

void MusicController::TryPlay(float volume) {
    if (MusicController* music = get()) music->TryPlayMusic(volume);
}

void MusicController::Stop() {
    if (MusicController* music = get()) music->StopMusic();
}

}  // namespace kestrel
