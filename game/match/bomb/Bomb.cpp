/*
 * Runs one coroutine from Start: wait, show the effect if a path is set, push the bodies in reach,
 * destroy the object.
 */
#include "game/match/bomb/Bomb.h"

#include "engine/core/Engine.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace kestrel {

using namespace engine;

void Bomb::Start() {
    StartCoroutine(this, Explode());
}

Coroutine Bomb::Explode() {
    co_await WaitForSeconds{delay};
    Transform* t = GetTransform();
    if (!bangEffect.empty()) Instantiate(bangEffect, t->Position(), t->Rotation());
    // A collider may sit on a child of its body, so the search climbs the parents; colliders
    // without a body are passed over.
    for (Collider* collider : Physics::OverlapSphere(t->Position(), radius))
        if (Rigidbody* rb = collider->GetGameObject()->GetComponentInParent<Rigidbody>(true))
            rb->AddExplosionForce(force, t->Position(), radius, upForce);
    Destroy(GetGameObject());
}

}  // namespace kestrel
