/*
 * Holds the tuning values, the motion state and the crouch state that the update, jump and crouch
 * calls share. Move reads its speeds and rates anew in each frame, so a change to them shows at
 * once, whereas the crouch sizes take effect only at the next Crouch call. The references to the
 * controller and character are filled in Awake, the weapon's in each Update.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/physics/character/ControllerColliderHit.h"
#include "engine/time/Coroutine.h"
#include "game/combat/body/MovementBehaviour.h"

namespace kestrel::engine {
class CharacterController;
}

namespace kestrel {

class CharacterBehaviour;
class WeaponBehaviour;

// Walks, runs, jumps and crouches the body on the engine's capsule character controller.
class Movement : public MovementBehaviour, public engine::IControllerColliderHitHandler {
public:
    // A blend rate per second, not a speed gain: over 0.02 s, 9 closes 18 percent of the gap to
    // the wanted velocity.
    float acceleration = 9;
    float accelerationInAir = 3;
    float deceleration = 11;
    float speedWalking = 4;
    float speedAiming = 3.2f;
    float speedCrouching = 3.5f;
    float speedRunning = 6.8f;
    float walkingMultiplierForward = 1;
    float walkingMultiplierSideways = 1;
    float walkingMultiplierBackwards = 1;
    float airControl = 0.8f;
    float gravity = 1.1f;
    float jumpGravity = 1;
    // The height of the jump in units, not a force; Jump derives the launch speed from it.
    float jumpForce = 100;
    // A distance per frame, not scaled by the frame time.
    float stickToGroundForce = 0.03f;
    bool canCrouch = true;
    bool canCrouchWhileFalling = false;
    bool canJumpWhileCrouching = true;
    float crouchHeight = 1;
    // A crouched body lifts its feet less, so that it fits under ceilings only a little higher
    // than its crouched height.
    float crouchStepOffset = 0.1f;
    int crouchOverlapsMask = -1;
    float rigidbodyPushForce = 1;

    void Awake() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    float GetLastJumpTime() const override { return lastJumpTime; }
    float GetMultiplierForward() const override { return walkingMultiplierForward; }
    float GetMultiplierSideways() const override { return walkingMultiplierSideways; }
    float GetMultiplierBackwards() const override { return walkingMultiplierBackwards; }
    engine::Vector3 GetVelocity() const override { return velocity; }
    bool IsGrounded() const override;
    // After an Update this equals that Update's ground state; only inside it does it still hold
    // the previous one.
    bool WasGrounded() const override { return wasGrounded; }
    bool IsJumping() const override { return jumping; }
    bool CanCrouch(bool newCrouching) const override;
    bool IsCrouching() const override { return crouching; }
    void Jump() override;
    void Crouch(bool crouching) override;
    void TryCrouch(bool value) override;
    void TryToggleCrouch() override { TryCrouch(!crouching); }

    float GetStandingHeight() const { return standingHeight; }
    engine::CharacterController* GetController() const { return controller.Get(); }

private:
    void Move();
    engine::Coroutine TryUncrouch();

    engine::Ref<engine::CharacterController> controller;
    engine::Ref<CharacterBehaviour> playerCharacter;
    engine::Ref<WeaponBehaviour> equippedWeapon;
    float standingHeight = 1.8f;
    float standingStepOffset = 0.3f;
    engine::Vector3 velocity{0.f};
    bool isGrounded = false;
    bool wasGrounded = false;
    bool jumping = false;
    bool crouching = false;
    // Cleared on landing; set on leaving the ground, with or without a jump.
    float lastJumpTime = 0;
    engine::CoroutineId uncrouch = 0;
};

}  // namespace kestrel
