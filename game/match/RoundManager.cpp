/*
 * Finds the rules object that runs the current match and adds shared bookkeeping around a match
 * start and a death. A death enters through OnPlayerDied, which counts the weapon in
 * GameResultsHolder and then hands over to the virtual OnPlayerDeath; Start empties those counts
 * before the rules begin. The found object is cached in the GameContext, and the scene is searched
 * again once it is gone.
 */
#include "game/match/RoundManager.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/GameInfo.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/PlayersManager.h"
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
    // The outer loop runs over kinds, not objects, so rank beats scene order: with an offline and
    // an online classic object present, the online one wins wherever it stands in the list.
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

namespace {

// The weapon the killer holds as the victim falls.
std::string KillWeapon(int killerActorId) {
    // A negative id means no killer, such as the -1 the classic bomb blast passes.
    if (killerActorId < 0) return "world";
    PlayersManager* roster = PlayersManager::Get();
    CharacterBehaviour* killer = roster ? roster->GetCharacterOf(killerActorId) : nullptr;
    InventoryBehaviour* inventory = killer ? killer->GetInventory() : nullptr;
    WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    return weapon && weapon->weaponInfo ? weapon->weaponInfo->id : "unknown";
}

}  // namespace

void RoundManager::OnPlayerDied(int killerActorId, int killedActorId, bool headshot) {
    // Several rules objects in a scene may hear of the same death; this keeps it from being
    // counted twice.
    if (get() != this) return;
    GameResultsHolder::Get().killsByWeapon[KillWeapon(killerActorId)] += 1;
    OnPlayerDeath(killerActorId, killedActorId, headshot);
}

ClassicRoundManager* RoundManager::asClassic() {
    return dynamic_cast<ClassicRoundManager*>(this);
}

void RoundManager::Start() {
    GameResultsHolder::Get().killsByWeapon.clear();
    GameResultsHolder::Get().roundEnds.clear();
    // Runs before the report because PlayersCount() may read the roster, which the offline classic
    // rules spawn in here.
    OnSceneLoaded();
    const GameInfo& game = GameInfo::Get();
    Analytics::LogGameStart({game.gameMode, PlayersCount(), game.map, game.playerTeam, game.isMp});
}

}  // namespace kestrel
