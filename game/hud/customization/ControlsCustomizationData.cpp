#include "game/hud/customization/ControlsCustomizationData.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/hud/controls/ControlLayout.h"
#include "game/profile/PrefsManager.h"

namespace kestrel {

namespace {

// A stored float within [low, high], or `fallback` (with a warning when something unusable was
// stored). A value of another type reads as NaN here, so it is caught with the rest.
float Read(const std::string& key, float fallback, float low, float high) {
    const engine::KeyValueStore& store = PrefsManager::Store();
    if (!store.HasKey(key)) return fallback;
    const float value = store.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (std::isfinite(value) && value >= low && value <= high) return value;
    engine::LogWarning("controls layout: unusable value under " + key + ", the default is used");
    return fallback;
}

}  // namespace

std::string ControlsCustomizationData::PosKey(Control control, char axis) {
    return std::string(prefControlPos) + std::string(ControlName(control)) + "_" + axis;
}

std::string ControlsCustomizationData::OpacityKey(Control control) {
    return std::string(prefControlOpacity) + std::string(ControlName(control));
}

std::string ControlsCustomizationData::SizeKey(Control control) {
    return std::string(prefControlSize) + std::string(ControlName(control));
}

engine::Vector2 ControlsCustomizationData::GetDefaultPos(Control control) {
    return ControlLayout::GetDefaultPos(control);
}

engine::Vector2 ControlsCustomizationData::GetControlPos(Control control) {
    // Anchored positions are measured from an edge or the centre line, so no position on any
    // supported canvas exceeds its widest width or tallest height.
    const engine::Vector2 reach = ControlLayout::LargestCanvas();
    const engine::Vector2 fallback = GetDefaultPos(control);
    // One broken axis makes the whole position the default: half a saved place is no place.
    const std::string keyX = PosKey(control, 'x'), keyY = PosKey(control, 'y');
    const float x = Read(keyX, std::numeric_limits<float>::quiet_NaN(), -reach.x, reach.x);
    const float y = Read(keyY, std::numeric_limits<float>::quiet_NaN(), -reach.y, reach.y);
    const engine::KeyValueStore& store = PrefsManager::Store();
    if ((store.HasKey(keyX) && std::isnan(x)) || (store.HasKey(keyY) && std::isnan(y))) return fallback;
    return {std::isnan(x) ? fallback.x : x, std::isnan(y) ? fallback.y : y};
}

float ControlsCustomizationData::GetControlOpacity(Control control) {
    return Read(OpacityKey(control), 1.f, kMinOpacity, kMaxOpacity);
}

float ControlsCustomizationData::GetControlSize(Control control) {
    return Read(SizeKey(control), 1.f, kMinSize, kMaxSize);
}

void ControlsCustomizationData::SaveControlPos(Control control, engine::Vector2 pos) {
    PrefsManager::Store().SetFloat(PosKey(control, 'x'), pos.x);
    PrefsManager::Store().SetFloat(PosKey(control, 'y'), pos.y);
}

void ControlsCustomizationData::SaveControlOpacity(Control control, float opacity) {
    PrefsManager::Store().SetFloat(OpacityKey(control), opacity);
}

void ControlsCustomizationData::SaveControlSize(Control control, float size) {
    PrefsManager::Store().SetFloat(SizeKey(control), size);
}

}  // namespace kestrel
