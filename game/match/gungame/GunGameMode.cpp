/*
 * Connects the gun game to the rest of the match code through two callbacks: one adds the bot
 * rules to a round manager's object, the other tells an inventory which weapon belongs to a level.
 */
#include "game/match/gungame/GunGameMode.h"

#include "engine/core/GameObject.h"
#include "game/combat/weapons/Inventory.h"
#include "game/match/RoundManagerSpawner.h"
#include "game/match/gungame/BotsGunGameRoundManager.h"
#include "game/match/gungame/GGLevelsManager.h"

namespace kestrel {

void RegisterGunGameMode(engine::Engine&) {
    RoundManagerSpawner::RegisterRulesFactory(
        false, GameMode::GunGame, [](engine::GameObject& go) { go.AddComponent<BotsGunGameRoundManager>(); });
    Inventory::SetGunGameWeaponByLevel([](int level) { return GGLevelsManager::GetWeaponByLevel(level); });
}

}  // namespace kestrel
