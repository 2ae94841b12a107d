/*
 * Turns the character's input into capsule motion. Update refreshes the equipped weapon and the
 * ground state, Move then blends or accelerates velocity and moves the controller, and only after
 * that does wasGrounded take the new state, because Move compares the two to spot the frame in
 * which the body leaves the ground. Jump and Crouch change the state outside that cycle, and the
 * next Move acts on it.
 */
#include "game/combat/body/Movement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/character/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/combat/weapons/WeaponBehaviour.h"

namespace kestrel {

using namespace engine;

void Movement::Awake() {
    controller.Reset(GetComponent<CharacterController>());
    playerCharacter.Reset(GetComponent<CharacterBehaviour>());
    if (CharacterController* c = controller.Get()) {
        // Crouch goes back to these values, so the capsule must have its full size before Awake
        // runs.
        standingHeight = c->Height();
        standingStepOffset = c->StepOffset();
    }
}

bool Movement::IsGrounded() const {
    const CharacterController* c = controller.Get();
    return c && c->IsGrounded();
}

void Movement::Update() {
    CharacterBehaviour* character = playerCharacter.Get();
    InventoryBehaviour* inventory = character ? character->GetInventory() : nullptr;
    equippedWeapon.Reset(inventory ? inventory->GetEquipped() : nullptr);
    isGrounded = IsGrounded();
    if (isGrounded && !wasGrounded) {
        jumping = false;
        lastJumpTime = 0;
    } else if (!isGrounded && wasGrounded) {
        lastJumpTime = Time::time();
    }
    Move();
    wasGrounded = isGrounded;
}

void Movement::Move() {
    CharacterController* c = controller.Get();
    CharacterBehaviour* character = playerCharacter.Get();
    if (!c || !character) return;
    const float dt = Time::deltaTime();

    Vector2 input = character->GetInputMovement();
    // Caps diagonals, (1, 1) becoming about (0.71, 0.71), while a half-pushed stick keeps its
    // slower pace.
    if (glm::length(input) > 1) input = glm::normalize(input);

    Vector3 local;
    // The first match wins: running beats crouching, which beats aiming, and the walking
    // multipliers count only in the last case.
    if (character->IsRunning()) {
        local = Vector3(input.x, 0, input.y) * speedRunning;
    } else if (crouching) {
        local = Vector3(input.x, 0, input.y) * speedCrouching;
    } else if (character->IsAiming()) {
        local = Vector3(input.x, 0, input.y) * speedAiming;
    } else {
        float forward = input.y > 0 ? walkingMultiplierForward : walkingMultiplierBackwards;
        local = Vector3(input.x * walkingMultiplierSideways, 0, input.y * forward) * speedWalking;
    }
    Vector3 desired = GetTransform()->TransformDirection(local);
    if (WeaponBehaviour* weapon = equippedWeapon.Get()) desired *= weapon->GetMultiplierMovementSpeed();

    if (!isGrounded) {
        if (wasGrounded && !jumping) velocity.y = 0;  // walked off an edge
        velocity += desired * accelerationInAir * airControl * dt;
        velocity.y -= (velocity.y >= 0 ? jumpGravity : gravity) * dt;
    } else if (!jumping) {
        bool pushing = glm::length(desired) > 0;
        // Unclamped, a frame longer than 1/9 s would push t past 1 at the default acceleration and
        // overshoot the wanted velocity.
        float t = math::Clamp01(dt * (pushing ? acceleration : deceleration));
        // The y part blends with itself, so the speed of the last fall stays in velocity until
        // Jump overwrites it or the edge case above clears it.
        velocity = math::Lerp(velocity, Vector3(desired.x, velocity.y, desired.z), t);
    }

    Vector3 displacement = velocity * dt;
    // Skipped during a jump, since the controller still reports ground in the first frame of the
    // rise.
    if (c->IsGrounded() && !jumping) displacement.y = -stickToGroundForce;
    c->Move(displacement);
}

void Movement::OnControllerColliderHit(const ControllerColliderHit& hit) {
    // A ceiling ends the rise of a jump.
    if (hit.moveDirection.y > 0 && velocity.y > 0) velocity.y = 0;
    if (Rigidbody* body = hit.GetRigidbody(); body && !body->IsKinematic())
        body->AddForceAtPosition((hit.moveDirection + math::Up * 0.35f) * glm::length(velocity) * rigidbodyPushForce,
                                 hit.point);
}

void Movement::Jump() {
    if (crouching && !canJumpWhileCrouching) return;
    if (!isGrounded) return;
    jumping = true;
    // Launch speed for a rise of jumpForce units under jumpGravity, from v = sqrt(2gh).
    velocity.y = std::sqrt(2 * jumpForce * jumpGravity);
    lastJumpTime = Time::time();
}

void Movement::Crouch(bool value) {
    crouching = value;
    if (CharacterController* c = controller.Get()) {
        float h = crouching ? crouchHeight : standingHeight;
        c->SetHeight(h);
        // Half the height keeps the feet at the origin: 1 gives 0.5.
        c->SetCenter(Vector3(0, h / 2, 0));
        c->SetStepOffset(crouching ? std::min(crouchStepOffset, standingStepOffset) : standingStepOffset);
    }
}

bool Movement::CanCrouch(bool newCrouching) const {
    if (!canCrouch) return false;
    if (!isGrounded) {
        if (!canCrouchWhileFalling) return false;
        if (newCrouching) return true;
    }
    if (newCrouching) return true;
    const CharacterController* c = controller.Get();
    if (!c) return true;
    Vector3 top = GetTransform()->Position() + math::Up * standingHeight;
    // The sphere is centred on the standing top, so at height 1.8 and radius 0.35 it reaches from
    // 1.45 to 2.15 above the feet.
    return !Physics::CheckSphere(top, c->Radius(), crouchOverlapsMask);
}

void Movement::TryCrouch(bool value) {
    if (value) StopCoroutine(uncrouch);  // a new crouch request cancels a pending stand-up
    if (value == crouching) return;
    if (value) {
        if (CanCrouch(true)) Crouch(true);
        return;
    }
    // A stand-up that is already waiting is kept, so repeated requests do not stack coroutines.
    if (!CoroutineService::Find() || !CoroutineService::Find()->IsRunning(uncrouch))
        uncrouch = StartCoroutine(this, TryUncrouch());
}

Coroutine Movement::TryUncrouch() {
    co_await WaitUntil{[this] { return CanCrouch(false); }};
    Crouch(false);
}

}  // namespace kestrel
