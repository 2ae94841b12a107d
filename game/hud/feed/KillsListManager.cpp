#include "game/hud/feed/KillsListManager.h"

#include "engine/core/Engine.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/PlayerData.h"
#include "game/hud/feed/KillInfoItem.h"

namespace kestrel {

KillInfoItem* KillsListManager::AddInfo(const PlayerData& killer, const PlayerData& killed, bool headshot) {
    if (!IsAlive()) return nullptr;
    engine::GameObject* line = engine::Instantiate(killsTextPrefab, GetTransform());
    if (!line) return nullptr;
    auto* item = line->GetComponent<KillInfoItem>();
    if (item) {
        if (engine::Text* text = item->killer.Get()) {
            text->SetText(killer.nickname);
            text->SetColor(Colors::GetColorByTeam(killer.team));
        }
        if (engine::Text* text = item->killed.Get()) {
            text->SetText(killed.nickname);
            text->SetColor(Colors::GetColorByTeam(killed.team));
        }
        if (engine::GameObject* icon = item->headshot.Get()) icon->SetActive(headshot);
    }
    engine::Destroy(line, kLineLifetime);
    return item;
}

}  // namespace kestrel
