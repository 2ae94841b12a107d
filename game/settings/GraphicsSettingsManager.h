#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// The stored graphics level (GraphicsVariant) on the engine's quality presets: Low 0, Medium 2,
// High 5. Any other number counts as Medium.
class GraphicsSettingsManager {
public:
    static void ApplySettings(int32_t variant);
    static std::string GetName(int32_t variant);
    // The engine preset of a variant.
    static int QualityLevelOf(int32_t variant);
};

}  // namespace kestrel
