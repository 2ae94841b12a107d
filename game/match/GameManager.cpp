/*
 * Keeps one roster factory per kind of match in the game context and, when the scene's GameManager
 * awakes, runs the one chosen by isMp on its own object. A factory has to be registered before
 * that Awake, which looks it up once.
 */
#include "game/match/GameManager.h"

#include "engine/core/Log.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/GameInfo.h"

namespace kestrel {

namespace {
// The roster each kind of match gets in this game: [offline, online].
struct RosterFactories {
    GameManager::RosterFactory byKind[2];
};
GameManager::RosterFactory& RosterFactoryOf(bool isMp) {
    return GameContext::Get().Part<RosterFactories>().byKind[isMp ? 1 : 0];
}
}  // namespace

void GameManager::RegisterRosterFactory(bool isMp, RosterFactory factory) {
    RosterFactoryOf(isMp) = std::move(factory);
}

void GameManager::Awake() {
    SceneSingleton<GameManager>::Awake();
    // Stops if the base Awake left this object no longer alive, so that no roster is added to it.
    if (!IsAlive()) return;
    const RosterFactory& factory = RosterFactoryOf(GameInfo::Get().isMp);
    if (!factory) {
        engine::LogWarning(std::string("GameManager: no roster registered for ") +
                           (GameInfo::Get().isMp ? "online" : "offline") +
                           " matches; the match has no players");
        return;
    }
    factory(*GetGameObject());
}

}  // namespace kestrel
