#include "game/match/GameManager.h"

#include "engine/core/Log.h"
#include "game/foundation/GameInfo.h"

namespace kestrel {

namespace {
GameManager::RosterFactory rosterFactories[2];
}

void GameManager::RegisterRosterFactory(bool isMp, RosterFactory factory) {
    rosterFactories[isMp] = std::move(factory);
}

void GameManager::Awake() {
    SceneSingleton<GameManager>::Awake();
    if (!IsAlive()) return;
    const RosterFactory& factory = rosterFactories[GameInfo::isMp];
    if (!factory) {
        engine::LogWarning(std::string("GameManager: no roster registered for ") +
                           (GameInfo::isMp ? "online" : "offline") + " matches; the match has no players");
        return;
    }
    factory(*GetGameObject());
}

}  // namespace kestrel
