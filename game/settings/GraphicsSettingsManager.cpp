#include "game/settings/GraphicsSettingsManager.h"

#include "engine/render/QualitySettings.h"
#include "game/catalogue/GraphicsVariant.h"

namespace kestrel {

int GraphicsSettingsManager::QualityLevelOf(int32_t variant) {
    switch (static_cast<GraphicsVariant>(variant)) {
        case GraphicsVariant::Low: return 0;
        case GraphicsVariant::High: return 5;
        default: return 2;
    }
}

void GraphicsSettingsManager::ApplySettings(int32_t variant) {
    engine::QualitySettings::SetLevel(QualityLevelOf(variant));
}

std::string GraphicsSettingsManager::GetName(int32_t variant) {
    switch (static_cast<GraphicsVariant>(variant)) {
        case GraphicsVariant::Low: return "Low";
        case GraphicsVariant::High: return "High";
        default: return "Medium";
    }
}

}  // namespace kestrel
