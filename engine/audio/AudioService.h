#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicBus.h"
#include "engine/core/EngineService.h"
#include "engine/core/Math.h"

namespace kestrel::engine {

class Engine;
class AudioSource;
class ClipWarmer;

// Sound for the running engine: one-shots at a point, the sources of the scene following their
// objects, the listener following the active AudioListener, and the music bus. With a sound
// device, clips made on demand are made in the background as soon as they are looked up.
class AudioService final : public EngineService {
public:
    static constexpr int kMaxOneShots = 32;

    explicit AudioService(std::unique_ptr<AudioBackend> backend);
    ~AudioService() override;

    // With `device` (a sound card from the drivers, which the app opens), or the null backend when
    // there is none; one line then says sound is off.
    static AudioService* Install(Engine& engine, std::unique_ptr<AudioBackend> device);
    // The null backend, for headless engines (tests, tools); a device only comes through the form
    // above.
    static AudioService* Install(Engine& engine, bool headless = true);
    // The current engine's audio, or none.
    static AudioService* Find();

    int Priority() const override { return 900; }
    void Render() override;

    // Fire and forget: a mono clip placed in the world. The oldest one-shot gives way when all
    // are busy.
    void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position, float volume = 1.f);
    // The same at the listener (2D).
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1.f);
    int PlayingOneShots() const;

    MusicBus& Music() { return *music; }
    AudioBackend& Backend() { return *backend; }
    bool IsNull() const;

    // Multiplies every sound but the music (the game's sound setting may use it).
    float MasterVolume() const { return masterVolume; }
    void SetMasterVolume(float v);

    // Where the listener was last placed.
    const Vector3& ListenerPosition() const { return listenerPosition; }

    // With a device, makes the samples of `clip` in the background ahead of its first play.
    void Warm(const std::shared_ptr<AudioClip>& clip);

private:
    struct OneShot {
        AudioBackend::Voice voice = 0;
        std::shared_ptr<AudioClip> clip;
        uint64_t started = 0;
    };
    void Start(const std::shared_ptr<AudioClip>& clip, const Vector3& position, bool spatial, float volume);

    std::unique_ptr<AudioBackend> backend;
    std::unique_ptr<ClipWarmer> warmer;
    std::unique_ptr<MusicBus> music;
    std::vector<OneShot> oneShots;
    uint64_t oneShotCount = 0;
    float masterVolume = 1.f;
    Vector3 listenerPosition{0.f};
};

}  // namespace kestrel::engine
