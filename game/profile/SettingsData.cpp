/*
 * Serves the play settings from one in-memory copy per game, filled from the store by whichever
 * getter runs first. Updates change the copy and then the store without loading first. An early
 * update still survives the later load, because that load reads back the value just saved.
 */
#include "game/profile/SettingsData.h"

#include "game/profile/PrefsManager.h"

namespace kestrel {

void SettingsData::init() {
    SettingsData& settings = Get();
    // Later calls return here, so a setting saved directly through PrefsManager after the first
    // load does not reach this copy.
    if (settings.initialized) return;
    settings.initialized = true;
    settings.sound = PrefsManager::GetSettingSound();
    settings.vibration = PrefsManager::GetSettingVibro();
    settings.sens = PrefsManager::GetSettingSensitivity();
    settings.graphics = PrefsManager::GetSettingGraphics();
}

bool SettingsData::GetSound() {
    init();
    return Get().sound;
}
bool SettingsData::GetVibration() {
    init();
    return Get().vibration;
}
float SettingsData::GetSens() {
    init();
    return Get().sens;
}
int32_t SettingsData::GetGraphics() {
    init();
    return Get().graphics;
}

void SettingsData::UpdateSound(bool enabled) {
    Get().sound = enabled;
    PrefsManager::SaveSettingSound(enabled);
}
void SettingsData::UpdateVibration(bool enabled) {
    Get().vibration = enabled;
    PrefsManager::SaveSettingVibro(enabled);
}
void SettingsData::UpdateSens(float sensitivity) {
    Get().sens = sensitivity;
    PrefsManager::SaveSettingSensitivity(sensitivity);
}
void SettingsData::UpdateGraphics(int32_t newGraphics) {
    Get().graphics = newGraphics;
    PrefsManager::SaveSettingGraphics(newGraphics);
}

}  // namespace kestrel
