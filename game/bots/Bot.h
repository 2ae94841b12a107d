#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/catalogue/WeaponType.h"
#include "game/combat/body/PassiveCharacterBehaviour.h"

namespace kestrel::engine {
class Animator;
}

namespace kestrel {

class GeneralStats;

// A bot's body: it answers the character interface with a bot's plain answers, picks its weapon
// for the round and names itself after its side and nickname. Its brain comes separately.
class Bot : public PassiveCharacterBehaviour {
public:
    engine::Ref<engine::Animator> characterAnimator;
    // Per-team tuning handed to the brain on the first frame: blue for CT, red for T.
    std::shared_ptr<GeneralStats> generalBlue;
    std::shared_ptr<GeneralStats> generalRed;

    // The classic weapon of a bot after `roundsPlayed` rounds: an inventory index drawn from the
    // table's [from, to).
    static int ClassicWeaponIndex(int roundsPlayed);

    // The "Actions" state that fires a weapon of this class.
    static std::string_view FireStateName(WeaponType type);
    // "Upper body.A_TP_CH_<rest>_Aim_Pose" for an arms controller named "AC_FP_Arms__<rest>".
    static std::string AimPoseState(std::string_view armsControllerName);

    // The full fire state for the equipped weapon; empty when nothing is equipped.
    std::string_view FireState() const;
    void PlayFire();
    // Raises the equipped weapon's aim pose; call again after equipping another weapon.
    void PlayAimPose() override;
    bool HoldsEveryLadderWeapon() const override { return true; }
    void SetCrouch(bool crouch);

    void Start() override;

    InventoryBehaviour* GetInventory() const override { return inventory.Get(); }

private:
    int ChooseWeaponIndex() const;
};

}  // namespace kestrel
