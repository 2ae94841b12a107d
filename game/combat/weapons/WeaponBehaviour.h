/*
 * Separates the body from the kind of weapon it holds: inventory and rack work with this type
 * alone, and a concrete weapon supplies the answers. The queries are const and report settings or
 * ammunition, while the few commands at the end change the weapon's state. Ammunition is therefore
 * changed through Fire and FillAmmunition, not by writing to a field.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace kestrel::engine {
class Animator;
class AnimatorController;
class AudioClip;
class Sprite;
}  // namespace kestrel::engine

namespace kestrel {

class WeaponInfo;
class WeaponAttachmentManager;

using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

// What a body asks of the weapon it holds.
class WeaponBehaviour : public engine::Behaviour {
public:
    // May be null, so users test it first; a projectile fired with a weapon lacking it gets a base
    // damage of 0.
    std::shared_ptr<WeaponInfo> weaponInfo;
    // Set once the weapon was first equipped; until then it is as built and may serve another body.
    bool everEquipped = false;

    virtual std::shared_ptr<engine::Sprite> GetSpriteBody() const = 0;
    virtual float GetMultiplierMovementSpeed() const = 0;
    virtual AudioClipPtr GetAudioClipHolster() const = 0;
    virtual AudioClipPtr GetAudioClipUnholster() const = 0;
    virtual AudioClipPtr GetAudioClipReload() const = 0;
    virtual AudioClipPtr GetAudioClipReloadEmpty() const = 0;
    virtual AudioClipPtr GetAudioClipReloadOpen() const = 0;
    virtual AudioClipPtr GetAudioClipReloadInsert() const = 0;
    virtual AudioClipPtr GetAudioClipReloadClose() const = 0;
    virtual AudioClipPtr GetAudioClipFireEmpty() const = 0;
    virtual AudioClipPtr GetAudioClipBoltAction() const = 0;
    virtual AudioClipPtr GetAudioClipFire() const = 0;
    virtual int GetAmmunitionCurrent() const = 0;
    virtual int GetAmmunitionTotal() const = 0;
    virtual bool HasCycledReload() const = 0;
    virtual engine::Animator* GetAnimator() const = 0;
    virtual bool CanReloadAimed() const = 0;
    virtual bool IsAutomatic() const = 0;
    virtual bool HasAmmunition() const = 0;
    virtual bool IsFull() const = 0;
    virtual bool IsBoltAction() const = 0;
    virtual bool GetAutomaticallyReloadOnEmpty() const = 0;
    virtual float GetAutomaticallyReloadOnEmptyDelay() const = 0;
    virtual bool CanReloadWhenFull() const = 0;
    // In rounds per minute, not seconds between shots.
    virtual float GetRateOfFire() const = 0;
    // A factor on the field of view, where 1 means no change.
    virtual float GetFieldOfViewMultiplierAim() const = 0;
    virtual float GetFieldOfViewMultiplierAimWeapon() const = 0;
    virtual std::shared_ptr<const engine::AnimatorController> GetAnimatorController() const = 0;
    virtual WeaponAttachmentManager* GetAttachmentManager() const = 0;
    virtual void Fire(float spreadMultiplier) = 0;
    virtual void Reload() = 0;
    // Weapon adds the amount to what is loaded, but takes 0 as a request to fill up completely.
    virtual void FillAmmunition(int amount) = 0;
    // Serves as a flag: 0 releases the slide, other values hold it back.
    virtual void SetSlideBack(int back) = 0;
    virtual void EjectCasing() = 0;
};

}  // namespace kestrel
