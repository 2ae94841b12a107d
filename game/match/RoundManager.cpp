#include "game/match/RoundManager.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/GameInfo.h"
#include "game/match/classic/ClassicRoundManager.h"
#include "game/services/Analytics.h"

namespace kestrel {

RoundManager* RoundManager::get() {
    engine::Ref<RoundManager>& roundManager = GameContext::Get().Part<InstanceSlot<RoundManager>>().instance;
    if (RoundManager* cached = roundManager.Get()) return cached;
    auto all = engine::Engine::Get().FindObjectsOfType<RoundManager>();
    const std::function<bool(Kind)> searchOrder[] = {
        [](Kind k) { return k == Kind::OnlineClassic; },
        [](Kind k) { return k == Kind::OfflineGunGame || k == Kind::OnlineGunGame; },
        [](Kind k) { return k == Kind::OfflineClassic; },
        [](Kind k) { return k == Kind::OfflineGunGame; },
    };
    for (const auto& matches : searchOrder) {
        for (RoundManager* r : all) {
            if (matches(r->kind)) {
                roundManager = r;
                return r;
            }
        }
    }
    engine::Log("ROUND MANAGER NOT FOUND");
    return nullptr;
}

void RoundManager::OnPlayerDied(int killerActorId, int killedActorId, bool headshot) {
    if (get() == this) OnPlayerDeath(killerActorId, killedActorId, headshot);
}

ClassicRoundManager* RoundManager::asClassic() {
    return dynamic_cast<ClassicRoundManager*>(this);
}

void RoundManager::Start() {
    OnSceneLoaded();
    const GameInfo& game = GameInfo::Get();
    Analytics::LogGameStart({game.gameMode, PlayersCount(), game.map, game.playerTeam, game.isMp});
}

}  // namespace kestrel
