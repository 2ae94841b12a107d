#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace kestrel::engine {

namespace {
struct QualityChoice {
    int level = 3;
};
int& CurrentLevel() { return Engine::Get().State<QualityChoice>().level; }
}  // namespace

const std::vector<QualityLevel>& QualitySettings::Levels() {
    // Weak phones get a smaller 3D view and no shadows; from Medium on, edges are smoothed by
    // MSAA, and the best levels add finer shadows.
    static const std::vector<QualityLevel> levels = {
        {"Very Low", 0.5f, 0, false, 0, 0.f, 0.25f},  {"Low", 0.75f, 0, false, 0, 0.f, 0.5f},
        {"Medium", 1.f, 2, false, 0, 0.f, 0.75f},     {"High", 1.f, 0, true, 1024, 40.f, 1.f},
        {"Very High", 1.f, 2, true, 2048, 60.f, 1.f}, {"Ultra", 1.f, 4, true, 2048, 80.f, 1.f},
    };
    return levels;
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> names;
    for (const auto& l : Levels()) names.push_back(l.name);
    return names;
}

int QualitySettings::GetLevel() {
    return CurrentLevel();
}

void QualitySettings::SetLevel(int level) {
    CurrentLevel() = std::clamp(level, 0, kLevelCount - 1);
}

const QualityLevel& QualitySettings::Current() {
    return Levels()[size_t(CurrentLevel())];
}

}  // namespace kestrel::engine
