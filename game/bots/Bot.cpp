#include "game/bots/Bot.h"

#include "engine/core/GameObject.h"
#include "engine/time/Random.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/match/ClassicRoundManager.h"
#include "game/match/PlayerData.h"

namespace kestrel {

using namespace engine;

namespace {

struct WeaponRange {
    int from, to;
};
// By rounds played: early rounds pistols, later the rifles.
constexpr WeaponRange kClassicWeapons[] = {{0, 3}, {3, 8}, {5, 10}, {7, 12}, {7, 14}};

}  // namespace

int Bot::ClassicWeaponIndex(int roundsPlayed) {
    constexpr int last = static_cast<int>(std::size(kClassicWeapons)) - 1;
    const WeaponRange& range = kClassicWeapons[std::clamp(roundsPlayed, 0, last)];
    return Random::Range(range.from, range.to);
}

int Bot::ChooseWeaponIndex() const {
    if (GameInfo::gameMode != GameMode::Classic) return 0;
    RoundManager* rules = RoundManager::get();
    ClassicRoundManager* classic = rules ? rules->asClassic() : nullptr;
    return ClassicWeaponIndex(classic ? classic->GetCompleteRoundsCount() : 0);
}

void Bot::Start() {
    if (!healthManager) healthManager.Reset(GetComponent<HealthManager>());
    Util::SetLayer(GetTransform(), 0);
    if (playerData) GetGameObject()->SetName(std::string(ToString(playerData->team)) + "_" + playerData->nickname);
    // The gun game picks its ladder weapon once that mode has bots.
    if (InventoryBehaviour* inv = inventory.Get()) inv->Init(ChooseWeaponIndex());
}

}  // namespace kestrel
