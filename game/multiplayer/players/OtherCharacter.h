#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/combat/body/PassiveCharacterBehaviour.h"

namespace kestrel::engine {
class Animator;
}

namespace kestrel {

class NetworkBody;

// Another player's body on this client: a puppet that the owner's transforms move. It registers
// with the roster while it lives, tells the room that its owner lives again, and walks its legs
// from how far it moved each frame.
class OtherCharacter : public PassiveCharacterBehaviour {
public:
    static constexpr float kVelocityDampTime = 0.1f;

    engine::Ref<engine::Animator> animator;
    engine::Vector3 lastPos{0.f};
    engine::Ref<engine::Transform> thisTransform;
    engine::Ref<NetworkBody> networkIdentity;
    static int VelocityX();
    static int VelocityZ();

    InventoryBehaviour* GetInventory() const override { return inventory.Get(); }
    // Its hands hold every weapon: a change of the owner's weapon is an equip, not a new weapon.
    bool HoldsEveryLadderWeapon() const override { return true; }
    // Raises the equipped weapon's aim pose on the upper body.
    void PlayAimPose() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace kestrel
