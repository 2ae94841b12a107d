#include "game/match/RoundManagerSpawner.h"

#include <map>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/GameModesManager.h"

namespace kestrel {

namespace {

std::map<std::pair<bool, GameMode>, RoundManagerSpawner::RulesFactory>& Factories() {
    static std::map<std::pair<bool, GameMode>, RoundManagerSpawner::RulesFactory> factories;
    return factories;
}

}  // namespace

void RoundManagerSpawner::RegisterRulesFactory(bool isMp, GameMode mode, RulesFactory factory) {
    if (factory)
        Factories()[{isMp, mode}] = std::move(factory);
    else
        Factories().erase({isMp, mode});
}

void RoundManagerSpawner::Start() {
    auto it = Factories().find({GameInfo::isMp, GameInfo::gameMode});
    if (it != Factories().end())
        it->second(*GetGameObject());
    else
        engine::LogWarning("RoundManagerSpawner: no rules registered for " +
                           std::string(GameInfo::isMp ? "online " : "offline ") +
                           GameModesManager::GetModeId(GameInfo::gameMode) + " matches");
    engine::Destroy(this, kRemoveAfter);
}

}  // namespace kestrel
