/*
 * Turns a stored graphics number into a preset level, a display name or the next step of the
 * cycle. The number passes through VariantOf first, so the switches here handle only the three
 * known variants and treat an unknown number alike.
 */
#include "game/settings/GraphicsSettingsManager.h"

#include "engine/render/QualitySettings.h"
#include "game/catalogue/GraphicsVariant.h"

namespace kestrel {

namespace {

// Compares plain integers instead of casting the input, so a number outside the enum never becomes
// a GraphicsVariant.
GraphicsVariant VariantOf(int32_t variant) {
    switch (variant) {
        case static_cast<int32_t>(GraphicsVariant::Low):
            return GraphicsVariant::Low;
        case static_cast<int32_t>(GraphicsVariant::High):
            return GraphicsVariant::High;
        default:
            return GraphicsVariant::Medium;
    }
}

}  // namespace

int GraphicsSettingsManager::QualityLevelOf(int32_t variant) {
    switch (VariantOf(variant)) {
        case GraphicsVariant::Low:
            return 0;
        case GraphicsVariant::High:
            return 5;
        case GraphicsVariant::Medium:
            break;
    }
    return 2;
}

// Only sets the engine's level; storing the choice is left to the caller.
void GraphicsSettingsManager::ApplySettings(int32_t variant) {
    engine::QualitySettings::SetLevel(QualityLevelOf(variant));
}

std::string GraphicsSettingsManager::GetName(int32_t variant) {
    switch (VariantOf(variant)) {
        case GraphicsVariant::Low:
            return "Low";
        case GraphicsVariant::High:
            return "High";
        case GraphicsVariant::Medium:
            break;
    }
    return "Medium";
}

// An unknown number counts as Medium and therefore steps to High, which brings the setting back to
// a known value.
int32_t GraphicsSettingsManager::Next(int32_t variant) {
    switch (VariantOf(variant)) {
        case GraphicsVariant::Low:
            return static_cast<int32_t>(GraphicsVariant::Medium);
        case GraphicsVariant::Medium:
            return static_cast<int32_t>(GraphicsVariant::High);
        case GraphicsVariant::High:
            break;
    }
    return static_cast<int32_t>(GraphicsVariant::Low);
}

}  // namespace kestrel
