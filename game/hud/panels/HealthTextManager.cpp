/*
 * Two sources feed one label: UpdateHealthText pushes a value, while FixedUpdate polls the watched
 * character during spectating and otherwise returns at once. Both go through Show, which does
 * nothing until Start has found the label.
 */
#include "game/hud/panels/HealthTextManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/text/Text.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/health/HealthManager.h"
#include "game/hud/spectator/SpectatorUiManager.h"

namespace kestrel {

void HealthTextManager::Start() {
    healthText.Reset(GetComponentInChildren<engine::Text>(true));
}

void HealthTextManager::FixedUpdate() {
    if (!SpectatorUiManager::IsSpectating()) return;
    CharacterBehaviour* watched = SpectatorUiManager::GetAim();
    HealthManager* health = watched ? watched->healthManager.Get() : nullptr;
    // Negative health is clamped, so -15 shows as 0.
    Show(health ? std::to_string(std::max(health->health, 0)) : "0");
}

void HealthTextManager::UpdateHealthText(int health) {
    Show(std::to_string(health));
}

void HealthTextManager::Show(const std::string& text) {
    engine::Text* label = healthText.Get();
    if (!label || label->GetText() == text) return;
    Util::SetTextWithUpdate(label, text);
}

}  // namespace kestrel
