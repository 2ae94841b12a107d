/*
 * Equips a bot when it starts and plays its firing and aiming animations. Start picks a weapon
 * index by game mode, hands it to the inventory and then plays the matching aim pose. The
 * animation methods derive their state names from whatever is equipped at that moment, and play
 * nothing without an animator or a weapon.
 */
#include "game/bots/Bot.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Random.h"
#include "game/bots/brain/StateController.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Util.h"
#include "game/match/classic/ClassicRoundManager.h"
#include "game/match/gungame/GGLevelsManager.h"

namespace kestrel {

using namespace engine;

namespace {

struct WeaponRange {
    int from, to;
};
// By rounds played: early rounds pistols, later the rifles.
constexpr WeaponRange kClassicWeapons[] = {{0, 3}, {3, 8}, {5, 10}, {7, 12}, {7, 14}};

// Arms controllers are named "AC_FP_Arms__<weapon rig>"; the body's aim poses share the rest.
constexpr std::size_t kArmsControllerPrefixLength = 12;

}  // namespace

int Bot::ClassicWeaponIndex(int roundsPlayed) {
    constexpr int last = static_cast<int>(std::size(kClassicWeapons)) - 1;
    // The clamp keeps the last range for long matches: 2 rounds pick {5, 10}, while 4, 9 or 20
    // rounds pick {7, 14}.
    const WeaponRange& range = kClassicWeapons[std::clamp(roundsPlayed, 0, last)];
    return Random::Range(range.from, range.to);
}

// The ladder goes by the player's level, or level 1 without player data. Classic goes by completed
// rounds, and missing classic rules count as 0 rounds. Other modes get index 0.
int Bot::ChooseWeaponIndex() const {
    if (GameInfo::Get().gameMode == GameMode::GunGame)
        return GGLevelsManager::GetGGWeaponIndexByLevel(playerData ? playerData->ggLevel : 1);
    if (GameInfo::Get().gameMode != GameMode::Classic) return 0;
    RoundManager* rules = RoundManager::get();
    ClassicRoundManager* classic = rules ? rules->asClassic() : nullptr;
    return ClassicWeaponIndex(classic ? classic->GetCompleteRoundsCount() : 0);
}

namespace {

constexpr std::string_view kActionsLayer = "Actions.";

// With the layer, as literals: a bot plays one at every shot.
std::string_view QualifiedFireState(WeaponType type) {
    // A type without a case of its own shares the AR state. Each result views a literal, so it
    // stays valid after the call.
    switch (type) {
        case WeaponType::Pistols:
            return "Actions.A_TP_CH_Handgun_Fire";
        case WeaponType::Smgs:
            return "Actions.A_TP_CH_SMG_01_Fire";
        case WeaponType::Sniper:
            return "Actions.A_TP_CH_Sniper_03_Fire";
        default:
            return "Actions.A_TP_CH_AR_Fire";
    }
}

}  // namespace

// The cut goes by length, so each name above has to begin with the layer:
// "Actions.A_TP_CH_AR_Fire" gives "A_TP_CH_AR_Fire".
std::string_view Bot::FireStateName(WeaponType type) { return QualifiedFireState(type).substr(kActionsLayer.size()); }

std::string Bot::AimPoseState(std::string_view armsControllerName) {
    // "AC_FP_Arms__SMG_01" leaves "SMG_01" and so "Upper body.A_TP_CH_SMG_01_Aim_Pose". The prefix
    // is dropped by length without being compared, and std::min keeps substr from throwing on a
    // shorter name.
    std::string_view rest =
        armsControllerName.substr(std::min(kArmsControllerPrefixLength, armsControllerName.size()));
    return "Upper body.A_TP_CH_" + std::string(rest) + "_Aim_Pose";
}

std::string_view Bot::FireState() const {
    WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    // The empty view tells PlayFire that there is nothing to play.
    if (!weapon || !weapon->weaponInfo) return {};
    return QualifiedFireState(weapon->weaponInfo->type);
}

void Bot::PlayFire() {
    Animator* animator = characterAnimator.Get();
    std::string_view state = FireState();
    if (animator && !state.empty()) animator->Play(state);
}

void Bot::PlayAimPose() {
    Animator* animator = characterAnimator.Get();
    WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    if (!animator || !weapon) return;
    auto controller = weapon->GetAnimatorController();
    if (!controller) {
        LogWarning("bot " + GetGameObject()->Name() +
                   ": the equipped weapon has no arms controller, no aim pose");
        return;
    }
    animator->Play(AimPoseState(controller->name));
}

void Bot::SetCrouch(bool crouch) {
    if (Animator* animator = characterAnimator.Get()) animator->SetBool("crouch", crouch);
}

void Bot::Start() {
    // A health manager that was assigned beforehand is kept.
    if (!healthManager) healthManager.Reset(GetComponent<HealthManager>());
    // Any team but T gets generalBlue, and so does a bot without player data.
    if (auto* brain = GetComponent<StateController>())
        brain->generalStats = playerData && playerData->team == Team::T ? generalRed : generalBlue;
    Util::SetLayer(GetTransform(), 0);
    // The name is set before PlayAimPose, whose warning prints it.
    if (playerData)
        GetGameObject()->SetName(std::string(ToString(playerData->team)) + "_" + playerData->nickname);
    // The inventory has to be filled first, because PlayAimPose reads the equipped weapon from it.
    if (InventoryBehaviour* inv = inventory.Get()) inv->Init(ChooseWeaponIndex());
    PlayAimPose();
}

}  // namespace kestrel
