/*
 * Declares the movement questions and orders as pure virtual functions, so a concrete body must
 * answer each of them. In Movement, Crouch applies the state unchecked, while TryCrouch and
 * TryToggleCrouch may refuse it or wait for headroom.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrel {

// What the character asks of the component that walks, jumps and crouches the body.
class MovementBehaviour : public engine::Behaviour {
public:
    virtual float GetLastJumpTime() const = 0;
    virtual float GetMultiplierForward() const = 0;
    virtual float GetMultiplierSideways() const = 0;
    virtual float GetMultiplierBackwards() const = 0;
    virtual engine::Vector3 GetVelocity() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool WasGrounded() const = 0;
    virtual bool IsJumping() const = 0;
    virtual bool CanCrouch(bool newCrouching) const = 0;
    virtual bool IsCrouching() const = 0;
    virtual void Jump() = 0;
    virtual void Crouch(bool crouching) = 0;
    virtual void TryCrouch(bool value) = 0;
    virtual void TryToggleCrouch() = 0;
};

}  // namespace kestrel
