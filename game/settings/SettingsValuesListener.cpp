/*
 * Connects the settings widgets with the stored settings in both directions. InitValues reads the
 * settings into the widgets, while the Change methods and the slider handler store a new value
 * first and then show it. Sound and graphics also take effect at once, through the music player
 * and the quality presets.
 */
#include "game/settings/SettingsValuesListener.h"

#include <charconv>

#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "game/foundation/DeviceCulture.h"
#include "game/profile/PrefsManager.h"
#include "game/profile/SettingsData.h"
#include "game/settings/GraphicsSettingsManager.h"
#include "game/settings/MusicController.h"
#include "game/settings/StoredSettings.h"

namespace kestrel {

namespace {

void Show(const engine::Ref<engine::Text>& text, const std::string& value) {
    // A widget that was never assigned or no longer exists is skipped, so a page may carry only
    // some of them.
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

std::string SettingsValuesListener::OnOffText(bool on) {
    return on ? "on" : "off";
}

std::string SettingsValuesListener::SensText(float sens) {
    // The shortest digits that read back as the same float, as the device prints a number.
    char buffer[32];
    // std::to_chars ignores the locale and writes a point, which is why the device's separator is
    // put in afterwards.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, sens);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
    for (char& c : text)
        if (c == '.') c = DeviceCulture::DecimalSeparator();
    // The text is cut, not rounded: "1.239" becomes "1.23", while "0.5" stays as it is.
    if (text.size() > 3) text.resize(4);
    return text;
}

void SettingsValuesListener::Start() {
    if (PrefsManager::HasStore()) InitValues();
}

void SettingsValuesListener::InitValues() {
    // Must run before the reads below, so that they already see the defaults put in place of
    // unreadable values.
    StoredSettings::Check();
    Show(soundValueText, OnOffText(SettingsData::GetSound()));
    Show(vibrationValueText, OnOffText(SettingsData::GetVibration()));
    const float sens = SettingsData::GetSens();
    // Setting the value without notifying keeps a mere refresh from running OnSliderValueChanged
    // and writing to the store.
    if (engine::Slider* slider = sensSlider.Get()) slider->SetValueWithoutNotify(sens);
    Show(sensValueText, SensText(sens));
    Show(graphicsValueText, GraphicsSettingsManager::GetName(SettingsData::GetGraphics()));
}

void SettingsValuesListener::ChangeSound() {
    const bool on = !SettingsData::GetSound();
    SettingsData::UpdateSound(on);
    Show(soundValueText, OnOffText(on));
    // Comes after the update because TryPlayMusic reads the sound setting: the same call fades to
    // 0.3 when it is now on and to 0 when it is off.
    MusicController::TryPlay(0.3f);
}

void SettingsValuesListener::ChangeVibration() {
    const bool on = !SettingsData::GetVibration();
    SettingsData::UpdateVibration(on);
    Show(vibrationValueText, OnOffText(on));
}

void SettingsValuesListener::OnSliderValueChanged() {
    engine::Slider* slider = sensSlider.Get();
    if (!slider) return;
    SettingsData::UpdateSens(slider->Value());
    Show(sensValueText, SensText(slider->Value()));
}

void SettingsValuesListener::ChangeGraphics() {
    const int32_t next = GraphicsSettingsManager::Next(SettingsData::GetGraphics());
    SettingsData::UpdateGraphics(next);
    Show(graphicsValueText, GraphicsSettingsManager::GetName(next));
    GraphicsSettingsManager::ApplySettings(next);
}

}  // namespace kestrel
