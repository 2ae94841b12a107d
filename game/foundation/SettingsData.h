#pragma once

#include <cstdint>

namespace kestrel {

// The four settings read during play (per shot, per footstep, per drag) from memory instead of
// the store. Getters load all four once; updates write the cache and the store at once.
class SettingsData {
public:
    static inline bool sound = true;
    static inline bool vibration = true;
    static inline float sens = 0.5f;
    static inline int32_t graphics = 2;
    static inline bool initialized = false;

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
