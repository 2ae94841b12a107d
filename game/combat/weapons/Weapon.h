/*
 * Holds a gun's settings and the state that changes while it is carried. The public fields are set
 * from outside and mostly handed on by the getters, so the body that holds the gun decides when to
 * fire, reload or eject. Ammunition, attachments, carrier and camera are private and are filled by
 * Awake, Start and GetCarrier. The current count is stored here, but the total is asked of the
 * magazine each time.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/sprays/AppliedSprayData.h"

namespace kestrel {

class CharacterBehaviour;
class Magazine;
class Muzzle;
class Scope;

// A gun: ammunition, rate of fire, projectiles with spread, reloads, slide and casings.
class Weapon : public WeaponBehaviour {
public:
    std::string weaponName;
    float multiplierMovementSpeed = 1;
    bool automatic = false;
    bool boltAction = false;
    // Projectiles per call of Fire; together they cost one round of ammunition and count as one
    // shot.
    int shotCount = 1;
    // Half-width of the random offset on each axis, scaled by the multiplier passed to Fire.
    float spread = 0.25f;
    // Used as a speed: Fire sets the velocity to forward times this value, so the projectile's
    // mass plays no part.
    float projectileImpulse = 400;
    // 200 rounds per minute means one every 0.3 seconds. Fire does not keep this pace itself; it
    // belongs to the caller.
    int roundsPerMinutes = 200;
    // Makes Reload play its opening animation in place of the one chosen by the ammunition left.
    bool cycledReload = false;
    bool canReloadWhenFull = true;
    bool automaticReloadOnEmpty = false;
    float automaticReloadOnEmptyDelay = 0.25f;
    engine::Ref<engine::Transform> socketEjection;
    bool canReloadAimed = true;
    // Empty for a gun that throws no cases.
    std::string prefabCasing;
    std::string prefabProjectile;
    std::shared_ptr<const engine::AnimatorController> controller;
    std::shared_ptr<engine::Sprite> spriteBody;
    AudioClipPtr audioClipHolster, audioClipUnholster, audioClipReload, audioClipReloadEmpty, audioClipReloadOpen,
        audioClipReloadInsert, audioClipReloadClose, audioClipFireEmpty, audioClipBoltAction;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    // Paints every detail from the player's applied sprays and, online, tells the other players.
    void SetupSprays();
    // Paints one detail (a remote player's spray data); nothing for none or an empty id.
    void ApplySprayForDetail(int detailIndex, const std::optional<AppliedSprayData>& appliedSpray);

    std::shared_ptr<engine::Sprite> GetSpriteBody() const override { return spriteBody; }
    float GetMultiplierMovementSpeed() const override { return multiplierMovementSpeed; }
    AudioClipPtr GetAudioClipHolster() const override { return audioClipHolster; }
    AudioClipPtr GetAudioClipUnholster() const override { return audioClipUnholster; }
    AudioClipPtr GetAudioClipReload() const override { return audioClipReload; }
    AudioClipPtr GetAudioClipReloadEmpty() const override { return audioClipReloadEmpty; }
    AudioClipPtr GetAudioClipReloadOpen() const override { return audioClipReloadOpen; }
    AudioClipPtr GetAudioClipReloadInsert() const override { return audioClipReloadInsert; }
    AudioClipPtr GetAudioClipReloadClose() const override { return audioClipReloadClose; }
    AudioClipPtr GetAudioClipFireEmpty() const override { return audioClipFireEmpty; }
    AudioClipPtr GetAudioClipBoltAction() const override { return audioClipBoltAction; }
    AudioClipPtr GetAudioClipFire() const override;
    int GetAmmunitionCurrent() const override { return ammunitionCurrent; }
    int GetAmmunitionTotal() const override;
    bool HasCycledReload() const override { return cycledReload; }
    engine::Animator* GetAnimator() const override { return animator.Get(); }
    bool CanReloadAimed() const override { return canReloadAimed; }
    bool IsAutomatic() const override { return automatic; }
    bool HasAmmunition() const override { return ammunitionCurrent > 0; }
    // The exact comparison works because Fire and FillAmmunition both clamp to the total. Without
    // a magazine both sides can be 0, so the gun is then full and yet has no ammunition.
    bool IsFull() const override { return ammunitionCurrent == GetAmmunitionTotal(); }
    bool IsBoltAction() const override { return boltAction; }
    bool GetAutomaticallyReloadOnEmpty() const override { return automaticReloadOnEmpty; }
    float GetAutomaticallyReloadOnEmptyDelay() const override { return automaticReloadOnEmptyDelay; }
    bool CanReloadWhenFull() const override { return canReloadWhenFull; }
    float GetRateOfFire() const override { return static_cast<float>(roundsPerMinutes); }
    float GetFieldOfViewMultiplierAim() const override;
    float GetFieldOfViewMultiplierAimWeapon() const override;
    std::shared_ptr<const engine::AnimatorController> GetAnimatorController() const override { return controller; }
    WeaponAttachmentManager* GetAttachmentManager() const override { return attachmentManager.Get(); }
    void Fire(float spreadMultiplier) override;
    void Reload() override;
    void FillAmmunition(int amount) override;
    void SetSlideBack(int back) override;
    void EjectCasing() override;

    // Looked up again once the last carrier is gone: a weapon off the rack serves a new body.
    CharacterBehaviour* GetCarrier() const;

private:
    engine::Ref<engine::Animator> animator;
    engine::Ref<WeaponAttachmentManager> attachmentManager;
    // Stays 0 until Start, so a gun that has not started yet reports itself empty.
    int ammunitionCurrent = 0;
    // When these three are empty, aiming multipliers fall back to 1, the ammunition total to 0,
    // and Fire does nothing for want of a muzzle.
    engine::Ref<Scope> scopeBehaviour;
    engine::Ref<Magazine> magazineBehaviour;
    engine::Ref<Muzzle> muzzleBehaviour;
    // Mutable because GetCarrier is const yet remembers what it found.
    mutable engine::Ref<CharacterBehaviour> characterBehaviour;
    // The world camera's transform, which gives projectiles their start and direction; the weapon
    // camera only draws the gun.
    engine::Ref<engine::Transform> playerCamera;
};

}  // namespace kestrel
