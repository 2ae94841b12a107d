/*
 * Runs one grenade from throw to blast. Awake draws the throwing force and adds spin, Start spends
 * that force along the facing direction and starts the fuse coroutine, and Explode gathers the
 * bodies in reach, pushes loose ones, deals damage through HealthManager::OnDamage and destroys
 * the grenade.
 */
#include "game/combat/grenades/GrenadeScript.h"

#include <set>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/health/HealthManager.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

using namespace engine;

// The result is cut to a whole number: 150 at distance 0, 42 at 5, 13 at 10 and 2 at 25.
int GrenadeScript::DamageAt(float distance) {
    return static_cast<int>(kMaxDamage / (distance * distance / 10 + 1));
}

void GrenadeScript::Awake() {
    throwForce = Random::Range(minimumForce, maximumForce);
    if (auto* rb = GetComponent<Rigidbody>())
        rb->AddRelativeTorque(Vector3(static_cast<float>(Random::Range(500, 1500)), 0, 0));
}

void GrenadeScript::Start() {
    // Only the local player throws grenades; a grenade made without a thrower is theirs.
    if (!thrower) thrower.Reset(PlayerHolder::Get().player.Get());
    if (auto* rb = GetComponent<Rigidbody>()) rb->AddForce(GetTransform()->Forward() * throwForce);
    StartCoroutine(this, ExplosionTimer());
}

void GrenadeScript::OnCollisionEnter(const Collision&) {
    if (AudioSource* sound = impactSound.Get()) sound->Play();
}

Coroutine GrenadeScript::ExplosionTimer() {
    co_await WaitForSeconds{grenadeTimer};
    Explode();
}

void GrenadeScript::Explode() {
    Vector3 centre = GetTransform()->Position();
    RaycastHit ground;
    // With no ground within 50 below, no burst is drawn, but the damage still follows.
    if (Physics::Raycast(centre, -math::Up, ground, kGroundRay))
        Instantiate(explosionPrefab, ground.point, math::LookRotation(ground.normal));

    std::vector<Ref<HealthManager>> victims;
    // A body may have several colliders in the sphere; the set lets its health be hit once.
    std::set<const HealthManager*> seen;
    for (Collider* collider : Physics::OverlapSphere(centre, radius)) {
        GameObject* go = collider->GetGameObject();
        if (auto* health = go->GetComponentInParent<HealthManager>(true); health && seen.insert(health).second)
            victims.emplace_back(health);
        // Player-tagged objects are hurt but not pushed, so this check comes after the victim is
        // noted.
        if (go->CompareTag("Player")) continue;
        if (Rigidbody* rb = go->GetComponentInParent<Rigidbody>(true); rb && rb != GetComponent<Rigidbody>())
            rb->AddExplosionForce(power * 5, centre, radius, 3);
    }
    CharacterBehaviour* from = thrower.Get();
    // -1 stands for no known thrower; OnDamage then skips its team check.
    int throwerId = from && from->playerData ? from->playerData->actorId : -1;
    // Damage waits until the scan is over, because a death destroys objects the collider list may
    // still point to.
    for (const auto& ref : victims) {
        HealthManager* health = ref.Get();
        if (!health) continue;  // an earlier death may have taken the body
        float d = glm::length(health->GetTransform()->Position() - centre);
        health->OnDamage(DamageAt(d), throwerId, false);
    }
    Destroy(GetGameObject());
}

}  // namespace kestrel
