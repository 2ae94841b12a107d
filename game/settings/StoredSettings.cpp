/*
 * Checks the four stored settings once and corrects the loaded copies in SettingsData. The store
 * is only read, so a bad value stays there until the setting is next saved. Absent keys are passed
 * over, which leaves what SettingsData loaded for them.
 */
#include "game/settings/StoredSettings.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/catalogue/GraphicsVariant.h"
#include "game/foundation/GameContext.h"
#include "game/profile/PrefsManager.h"
#include "game/profile/SettingsData.h"

namespace kestrel {

namespace {

// Kept as a part of the GameContext instead of a static, so the check is done once per context.
struct Checked {
    bool done = false;
};

// The store reads a value of another type as the default: two different defaults tell it apart.
bool HoldsInt(const engine::KeyValueStore& store, const char* key) {
    // A stored 7 reads as 7 both times, so the results match; a string reads as 0 and then as 1,
    // so they differ.
    return store.GetInt(key, 0) == store.GetInt(key, 1);
}
bool HoldsFloat(const engine::KeyValueStore& store, const char* key) {
    return store.GetFloat(key, 0.f) == store.GetFloat(key, 1.f);
}

void Warn(const char* key, const std::string& fallback) {
    engine::LogWarning(std::string("stored setting ") + key + " does not read as a setting; using " +
                       fallback);
}

void CheckSwitch(const engine::KeyValueStore& store, const char* key, bool& value) {
    if (!store.HasKey(key)) return;
    if (HoldsInt(store, key)) {
        int32_t stored = store.GetInt(key);
        if (stored == 0 || stored == 1) return;
    }
    Warn(key, "on");
    value = true;
}

}  // namespace

void StoredSettings::Check() {
    Checked& checked = GameContext::Get().Part<Checked>();
    // Returning without a store leaves done unset, so a later call can still make the check.
    if (checked.done || !PrefsManager::HasStore()) return;
    checked.done = true;
    // The load has to come first, or it would overwrite the corrections made below.
    SettingsData::GetSound();  // loads the four values
    SettingsData& settings = SettingsData::Get();
    const engine::KeyValueStore& store = PrefsManager::Store();

    CheckSwitch(store, PrefsManager::kSettingsSound, settings.sound);
    CheckSwitch(store, PrefsManager::kSettingsVibro, settings.vibration);
    if (store.HasKey(PrefsManager::kSettingsSens)) {
        const float sens = store.GetFloat(PrefsManager::kSettingsSens);
        // NaN compares false with both limits and would pass the range test, so isfinite is needed
        // as well.
        if (!HoldsFloat(store, PrefsManager::kSettingsSens) || !std::isfinite(sens) || sens < kMinSens ||
            sens > kMaxSens) {
            Warn(PrefsManager::kSettingsSens, "0.5");
            settings.sens = 0.5f;
        }
    }
    // Only the type is checked here. An unknown integer is kept and GraphicsSettingsManager treats
    // it as Medium, whereas a value of another type becomes High.
    if (store.HasKey(PrefsManager::kSettingsGraphics) && !HoldsInt(store, PrefsManager::kSettingsGraphics)) {
        Warn(PrefsManager::kSettingsGraphics, "High");
        settings.graphics = static_cast<int32_t>(GraphicsVariant::High);
    }
}

}  // namespace kestrel
