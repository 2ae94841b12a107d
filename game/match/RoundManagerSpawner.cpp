/*
 * Keeps a table of factories keyed by online flag and mode, and runs the one that fits the current
 * match. Registration has to happen before the scene's spawner starts, since Start looks the pair
 * up once; a pair without an entry adds no rules and logs a warning.
 */
#include "game/match/RoundManagerSpawner.h"

#include <map>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/catalogue/GameModesManager.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/GameInfo.h"

namespace kestrel {

namespace {

// The rules each kind of match gets in this game, keyed by (online, mode).
struct RulesFactories {
    std::map<std::pair<bool, GameMode>, RoundManagerSpawner::RulesFactory> byKind;
};
std::map<std::pair<bool, GameMode>, RoundManagerSpawner::RulesFactory>& Factories() {
    return GameContext::Get().Part<RulesFactories>().byKind;
}

}  // namespace

void RoundManagerSpawner::RegisterRulesFactory(bool isMp, GameMode mode, RulesFactory factory) {
    // Registering a pair again replaces its earlier factory; erasing an absent pair does nothing.
    if (factory)
        Factories()[{isMp, mode}] = std::move(factory);
    else
        Factories().erase({isMp, mode});
}

void RoundManagerSpawner::Start() {
    auto it = Factories().find({GameInfo::Get().isMp, GameInfo::Get().gameMode});
    if (it != Factories().end())
        it->second(*GetGameObject());
    else
        engine::LogWarning("RoundManagerSpawner: no rules registered for " +
                           std::string(GameInfo::Get().isMp ? "online " : "offline ") +
                           GameModesManager::GetModeId(GameInfo::Get().gameMode) + " matches");
    // Removes this component, not the game object, which now carries the rules.
    engine::Destroy(this, kRemoveAfter);
}

}  // namespace kestrel
