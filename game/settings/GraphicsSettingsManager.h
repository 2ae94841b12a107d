#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// The stored graphics level (GraphicsVariant) on the engine's quality presets: Low 0, Medium 2,
// High 5. Any other number reads as Medium.
class GraphicsSettingsManager {
public:
    static void ApplySettings(int32_t variant);
    static std::string GetName(int32_t variant);
    static int QualityLevelOf(int32_t variant);
    // The level after `variant` in the settings' cycle Low -> Medium -> High -> Low.
    static int32_t Next(int32_t variant);
};

}  // namespace kestrel
