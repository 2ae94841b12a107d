#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class Slider;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

// Fills the settings widgets from SettingsData and turns their presses into stored settings.
class SettingsValuesListener : public engine::Behaviour {
public:
    engine::Ref<engine::Text> soundValueText;
    engine::Ref<engine::Text> vibrationValueText;
    engine::Ref<engine::Slider> sensSlider;
    engine::Ref<engine::Text> sensValueText;
    engine::Ref<engine::Text> graphicsValueText;

    // Fills the widgets once the store is open (the owners refresh them again on every show).
    void Start() override;
    void InitValues();
    void ChangeSound();
    void ChangeVibration();
    // On every move of the slider: stores its value at once.
    void OnSliderValueChanged();
    // Low -> Medium -> High -> Low, stored and applied.
    void ChangeGraphics();

    static std::string OnOffText(bool on);
    // The number in the device's format, cut to four characters when longer than three.
    static std::string SensText(float sens);
};

}  // namespace kestrel
