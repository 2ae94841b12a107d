#pragma once

#include <string>
#include <vector>

namespace kestrel::engine {

struct QualityLevel {
    std::string name;
    float resolutionScale;  // of the 3D view; the UI is always drawn at full resolution
    int antiAliasing;       // MSAA samples: 0, 2, 4
    bool shadows;
    int shadowMapSize;     // texels per side
    float shadowDistance;  // metres covered by the shadow map around the camera
    float particleScale;   // multiplies particle counts
};

// The six quality presets (0 fastest .. 5 best); the game switches by index. The level is the
// current engine's.
class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    static const std::vector<QualityLevel>& Levels();
    static std::vector<std::string> Names();
    static int GetLevel();
    // Clamped to 0..5.
    static void SetLevel(int level);
    static const QualityLevel& Current();
};

}  // namespace kestrel::engine
