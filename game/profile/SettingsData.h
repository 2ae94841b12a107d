#pragma once

#include <cstdint>

#include "game/foundation/GameContext.h"

namespace kestrel {

// The four settings read during play (per shot, per footstep, per drag) from memory instead of
// the store. Getters load all four once; updates write the cache and the store at once.
class SettingsData {
public:
    // This game's SettingsData.
    static SettingsData& Get() { return GameContext::Get().Part<SettingsData>(); }
    bool sound = true;
    bool vibration = true;
    float sens = 0.5f;
    int32_t graphics = 2;
    bool initialized = false;

    static bool GetSound();
    static bool GetVibration();
    static float GetSens();
    static int32_t GetGraphics();

    static void UpdateSound(bool enabled);
    static void UpdateVibration(bool enabled);
    static void UpdateSens(float sensitivity);
    static void UpdateGraphics(int32_t newGraphics);

private:
    static void init();
};

}  // namespace kestrel
