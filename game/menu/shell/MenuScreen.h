#pragma once

#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// The menu scene's entry to the play setup, and the short buzz every menu press gives.
class MenuScreen : public SceneSingleton<MenuScreen> {
public:
    static constexpr int kVibrationMs = 5;

    // Vibration, then the single-or-multiplayer choice.
    void ShowChooseMap();

    // Only when vibration is on in the settings.
    static void Vibrate();
};

}  // namespace kestrel
