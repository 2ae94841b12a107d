#include "game/hud/panels/CoinsTextManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/text/Text.h"
#include "game/match/GameResultsHolder.h"

namespace kestrel {

void CoinsTextManager::Awake() {
    SceneSingleton::Awake();
    if (!IsAlive()) return;
    coinsText.Reset(GetComponentInChildren<engine::Text>(true));
}

// A set spawned after the rules' refresh (the spectator's top bar) shows the money too.
void CoinsTextManager::Start() {
    UpdateCoinsText();
}

void CoinsTextManager::UpdateCoinsText() {
    const auto& record = GameResultsHolder::Get().myPlayerData;
    if (!coinsText || !record) return;
    Util::SetTextWithUpdate(coinsText.Get(), CoinsText(record->coins));
}

}  // namespace kestrel
