#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace kestrel::engine {
class AudioClip;
class Camera;
}  // namespace kestrel::engine

namespace kestrel {

struct PlayerData;
class InventoryBehaviour;
class HealthManager;

using AudioClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

// What every body in a match answers: the local player's Character, bots and remote puppets.
// Operations from EjectCasing on are called by animation events of the body's clips.
class CharacterBehaviour : public engine::Behaviour {
public:
    std::shared_ptr<PlayerData> playerData;
    engine::Ref<InventoryBehaviour> inventory;
    engine::Ref<engine::Transform> botTarget;
    engine::Ref<engine::Transform> head;
    engine::Ref<HealthManager> healthManager;
    // The room service's identity of the body is added with online play; offline bodies have none.

    virtual int GetShotsFired() const = 0;
    virtual bool IsLowered() const = 0;
    virtual engine::Camera* GetCameraWorld() const = 0;
    virtual engine::Camera* GetCameraDepth() const = 0;
    virtual InventoryBehaviour* GetInventory() const = 0;
    virtual int GetGrenadesCurrent() const = 0;
    virtual int GetGrenadesTotal() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsHolstered() const = 0;
    virtual bool IsCrouching() const = 0;
    virtual bool IsReloading() const = 0;
    virtual bool IsThrowingGrenade() const = 0;
    virtual bool IsMeleeing() const = 0;
    virtual bool IsAiming() const = 0;
    virtual bool IsCursorLocked() const = 0;
    virtual bool IsTutorialTextVisible() const = 0;
    virtual engine::Vector2 GetInputMovement() const = 0;
    virtual engine::Vector2 GetInputLook() const = 0;
    virtual const AudioClipList& GetAudioClipsGrenadeThrow() const = 0;
    virtual const AudioClipList& GetAudioClipsMelee() const = 0;
    virtual bool IsInspecting() const = 0;
    virtual bool IsHoldingButtonFire() const = 0;

    virtual void EjectCasing() = 0;
    virtual void FillAmmunition(int amount) = 0;
    virtual void Grenade() = 0;
    virtual void SetActiveMagazine(int active) = 0;
    virtual void AnimationEndedBolt() = 0;
    virtual void AnimationEndedReload() = 0;
    virtual void AnimationEndedGrenadeThrow() = 0;
    virtual void AnimationEndedMelee() = 0;
    virtual void AnimationEndedInspect() = 0;
    virtual void AnimationEndedHolster() = 0;
    virtual void SetSlideBack(int back) = 0;
    virtual void SetActiveKnife(int active) = 0;

    // Bodies whose hands already hold every ladder weapon (bots) switch to the level's one and
    // raise its aim pose; the others are handed the new weapon.
    virtual bool HoldsEveryLadderWeapon() const { return false; }
    virtual void PlayAimPose() {}
};

}  // namespace kestrel
