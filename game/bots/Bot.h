#pragma once

#include "engine/core/Object.h"
#include "game/combat/body/CharacterBehaviour.h"

namespace kestrel::engine {
class Animator;
}

namespace kestrel {

// A bot's body: it answers the character interface with a bot's plain answers, picks its weapon
// for the round and names itself after its side and nickname. Its brain comes separately.
class Bot : public CharacterBehaviour {
public:
    engine::Ref<engine::Animator> characterAnimator;

    // The classic weapon of a bot after `roundsPlayed` rounds: an inventory index drawn from the
    // table's [from, to).
    static int ClassicWeaponIndex(int roundsPlayed);

    void Start() override;

    int GetShotsFired() const override { return 0; }
    bool IsLowered() const override { return false; }
    engine::Camera* GetCameraWorld() const override { return nullptr; }
    engine::Camera* GetCameraDepth() const override { return nullptr; }
    InventoryBehaviour* GetInventory() const override { return inventory.Get(); }
    int GetGrenadesCurrent() const override { return 0; }
    int GetGrenadesTotal() const override { return 0; }
    bool IsRunning() const override { return false; }
    bool IsHolstered() const override { return false; }
    bool IsCrouching() const override { return false; }
    bool IsReloading() const override { return false; }
    bool IsThrowingGrenade() const override { return false; }
    bool IsMeleeing() const override { return false; }
    bool IsAiming() const override { return false; }
    bool IsCursorLocked() const override { return false; }
    bool IsTutorialTextVisible() const override { return false; }
    engine::Vector2 GetInputMovement() const override { return {0, 0}; }
    engine::Vector2 GetInputLook() const override { return {0, 0}; }
    const AudioClipList& GetAudioClipsGrenadeThrow() const override { return noClips; }
    const AudioClipList& GetAudioClipsMelee() const override { return noClips; }
    bool IsInspecting() const override { return false; }
    bool IsHoldingButtonFire() const override { return false; }
    void EjectCasing() override {}
    void FillAmmunition(int) override {}
    void Grenade() override {}
    void SetActiveMagazine(int) override {}
    void AnimationEndedBolt() override {}
    void AnimationEndedReload() override {}
    void AnimationEndedGrenadeThrow() override {}
    void AnimationEndedMelee() override {}
    void AnimationEndedInspect() override {}
    void AnimationEndedHolster() override {}
    void SetSlideBack(int) override {}
    void SetActiveKnife(int) override {}

private:
    int ChooseWeaponIndex() const;
    AudioClipList noClips;
};

}  // namespace kestrel
