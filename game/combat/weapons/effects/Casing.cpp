/*
 * Awake does all the work of throwing a case, from its layer and collision exceptions to its
 * velocity and its timed removal, and a case that is not made still takes the same random numbers
 * through DrawFlight.
 */
#include "game/combat/weapons/effects/Casing.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"

namespace kestrel {

using namespace engine;

void Casing::Awake() {
    GetGameObject()->SetLayer(kLayer);
    Physics::IgnoreLayerCollision(kLayer, kLayer);
    // Cases leave from inside the shooter's capsule.
    if (Character* local = PlayerHolder::Get().player.Get())
        for (Collider* own : GetGameObject()->GetComponentsInChildren<Collider>(true))
            for (Collider* other : local->GetGameObject()->GetComponentsInChildren<Collider>(true))
                Physics::IgnoreCollision(own, other);
    if (auto* body = GetComponent<Rigidbody>()) {
        Transform* t = GetTransform();
        // The jitter scales both speeds, so the direction stays the same: 1.2 and 2.2 m/s at a
        // jitter of 0.8 become 0.96 and 1.76.
        const Flight flight = DrawFlight();
        body->SetVelocity((t->Right() * ejectSpeed.x + t->Up() * ejectSpeed.y) * flight.jitter);
        body->SetAngularVelocity(flight.spinAxis * spin);
    }
    Destroy(GetGameObject(), lifetime);
}

// Any new random draw for a case belongs here, or DrawUnmade falls out of step.
Casing::Flight Casing::DrawFlight() {
    Flight flight;
    flight.jitter = Random::Range(0.8f, 1.2f);
    flight.spinAxis = Random::OnUnitSphere();
    return flight;
}

void Casing::DrawUnmade() { DrawFlight(); }

}  // namespace kestrel
