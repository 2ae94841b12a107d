/*
 * Answers with neutral constants: false, zero, null or an empty clip list, and actions that do
 * nothing. Movement can therefore run on such a body and finds no input, no running or aiming and
 * no weapon. The answers are independent of each other, so a subclass that overrides one must also
 * override those that should agree with it, such as the current and total grenade counts.
 */
#pragma once

#include "game/combat/body/CharacterBehaviour.h"

namespace kestrel {

// A body that no person steers on this client (a bot, a stand-in): it has no cameras, no input,
// no grenades of its own, and its animation events change nothing. Subclasses answer only what
// they really have.
class PassiveCharacterBehaviour : public CharacterBehaviour {
public:
    int GetShotsFired() const override { return 0; }
    bool IsLowered() const override { return false; }
    engine::Camera* GetCameraWorld() const override { return nullptr; }
    engine::Camera* GetCameraDepth() const override { return nullptr; }
    // Movement then has no equipped weapon and leaves the speed unscaled, and PickUpWeapon adds
    // nothing.
    InventoryBehaviour* GetInventory() const override { return nullptr; }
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
    // Zero input makes Movement slow the body to a stop.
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
    // A member rather than a local, because the getters return a reference that must outlive the
    // call; it stays empty.
    AudioClipList noClips;
};

}  // namespace kestrel
