#pragma once

#include <string_view>

#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// The one music player of the run: it survives scene loads, so the music never restarts; a
// player of a later menu start finds the first alive and removes itself. Volume changes are
// fades on the music bus (silence keeps playing, so fading back in resumes where it was).
class MusicController : public SceneSingleton<MusicController> {
public:
    static constexpr std::string_view kMusicClip = "menu_music";
    static constexpr float kFadeIn = 1.5f;
    static constexpr float kFadeOut = 3.f;

    void Awake() override;
    void Start() override;

    // Fades to `volume` when sound is on, else to 0, in 1.5 s.
    void TryPlayMusic(float volume);
    // Fades to 0 in 3 s; playback goes on silently.
    void StopMusic();
    // Fades to `volume` in `duration` whatever the sound setting (the results dim it to 0.05).
    void FadeTo(float volume, float duration);

    // The music bus's volume now (0 without sound).
    float Volume() const;
    // Where the running fade is heading.
    float TargetVolume() const { return target; }

    // The player of the run, when one lives: the forms the rules and screens call.
    static void TryPlay(float volume);
    static void Stop();

private:
    float target = 0;
};

}  // namespace kestrel
