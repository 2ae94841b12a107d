#pragma once

#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// Starts the menu scene: frame rate, offline record, music, graphics level, the main screen and
// the first-run facts.
class MenuManager : public SceneSingleton<MenuManager> {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kMenuMusicVolume = 0.3f;
    static constexpr float kSeenMainMenuDelay = 2.f;

    void Awake() override;
    void Start() override;

    // Picks the labels' language from the device: Russian for a Russian device, else English.
    static void SetupLanguage();
};

}  // namespace kestrel
