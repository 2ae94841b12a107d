/*
 * Keeps four player settings in static fields and fills them from PrefsManager on the first getter
 * call; later getters only test a flag. Each updater changes its own field and then saves it,
 * without loading the other three.
 */
#include "game/foundation/SettingsData.h"

#include "game/foundation/PrefsManager.h"

namespace kestrel {

void SettingsData::init() {
    if (initialized) return;
    initialized = true;
    sound = PrefsManager::GetSettingSound();
    vibration = PrefsManager::GetSettingVibro();
    sens = PrefsManager::GetSettingSensitivity();
    graphics = PrefsManager::GetSettingGraphics();
}

bool SettingsData::GetSound() {
    init();
    return sound;
}
bool SettingsData::GetVibration() {
    init();
    return vibration;
}
float SettingsData::GetSens() {
    init();
    return sens;
}
int32_t SettingsData::GetGraphics() {
    init();
    return graphics;
}

// Leaves `initialized` alone, so an update made before the first getter is followed by a full load
// that overwrites this field with what the store returns.
void SettingsData::UpdateSound(bool enabled) {
    sound = enabled;
    PrefsManager::SaveSettingSound(enabled);
}
void SettingsData::UpdateVibration(bool enabled) {
    vibration = enabled;
    PrefsManager::SaveSettingVibro(enabled);
}
void SettingsData::UpdateSens(float sensitivity) {
    sens = sensitivity;
    PrefsManager::SaveSettingSensitivity(sensitivity);
}
void SettingsData::UpdateGraphics(int32_t newGraphics) {
    graphics = newGraphics;
    PrefsManager::SaveSettingGraphics(newGraphics);
}

}  // namespace kestrel
