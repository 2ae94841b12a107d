#include "game/combat/weapons/Projectile.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Drawing.h"
#include "engine/time/Random.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/weapons/HitDamage.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/combat/weapons/effects/Casing.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

using namespace engine;

void Projectile::SetShooter(CharacterBehaviour* body) {
    shooterRecord = body ? body->playerData : nullptr;
    InventoryBehaviour* inventory = body ? body->GetInventory() : nullptr;
    WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    shooterDamage = weapon && weapon->weaponInfo ? weapon->weaponInfo->damage : 0;
    if (body) IgnoreCollisionsWith(*body->GetGameObject());
}

void Projectile::IgnoreCollisionsWith(const GameObject& body) {
    for (Collider* own : GetGameObject()->GetComponentsInChildren<Collider>(true))
        for (Collider* other : body.GetComponentsInChildren<Collider>(true)) Physics::IgnoreCollision(own, other);
}

void Projectile::Start() {
    // Only the local player fires projectiles, and they start inside its capsule.
    if (Character* local = PlayerHolder::Get().player.Get()) IgnoreCollisionsWith(*local->GetGameObject());
    Destroy(GetGameObject(), destroyAfter);
    Sweep(0);
}

bool Projectile::Ignores(const Collider* other) const {
    for (Collider* own : GetGameObject()->GetComponentsInChildren<Collider>(true))
        if (own == other || Physics::GetIgnoreCollision(own, other)) return true;
    return false;
}

void Projectile::Awake() { sweptFrom = GetTransform()->Position(); }

void Projectile::FixedUpdate() { Sweep(Time::fixedDeltaTime()); }

void Projectile::Sweep(float stepAhead) {
    auto* body = GetComponent<Rigidbody>();
    if (!body) return;
    // From where the last sweep ended (the steps before the first frame included) to where the
    // coming step will carry the round.
    Vector3 velocity = body->Velocity();
    Vector3 here = GetTransform()->Position();
    Vector3 to = here + velocity * stepAhead;
    Vector3 from = sweptFrom;
    sweptFrom = here;
    float distance = glm::length(to - from);
    if (distance <= 0) return;
    // Spent cases are for the eye: a round flies through them, drawn or not.
    const int solid = ~(1 << Casing::kLayer);
    for (const RaycastHit& hit : Physics::RaycastAll(from, (to - from) / distance, distance, solid)) {
        if (!hit.collider || Ignores(hit.collider)) continue;
        if (hit.collider->GetGameObject()->GetComponentInParent<Projectile>(true)) continue;
        Collision collision;
        collision.collider = hit.collider;
        collision.gameObject = hit.collider->GetGameObject();
        collision.rigidbody = hit.collider->AttachedRigidbody();
        collision.relativeVelocity = velocity;
        ContactPoint contact;
        contact.point = hit.point;
        contact.normal = hit.normal;
        contact.otherCollider = hit.collider;
        collision.contacts.push_back(contact);
        // The round stops where it met the surface.
        body->SetPosition(hit.point);
        body->SetVelocity(Vector3(0.f));
        sweptFrom = hit.point;
        OnCollisionEnter(collision);
        return;
    }
}

void Projectile::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->GetComponentInParent<Projectile>(true)) return;
    // Taken before the round is destroyed: the damage step still runs after that.
    std::vector<Collider*> own = GetGameObject()->GetComponentsInChildren<Collider>(true);
    Destroy(GetGameObject(), destroyOnImpact ? 0.f : Random::Range(minDestroyTime, maxDestroyTime));

    const GameObject& hit = *collision.gameObject;
    if (hit.CompareTag("Blood")) SpawnImpact(bloodImpactPrefabs, collision);
    else if (hit.CompareTag("Metal")) SpawnImpact(metalImpactPrefabs, collision);
    else if (hit.CompareTag("Dirt")) SpawnImpact(dirtImpactPrefabs, collision);
    else if (hit.CompareTag("Concrete")) SpawnImpact(concreteImpactPrefabs, collision);
    else if (hit.CompareTag("Target") || hit.CompareTag("ExplosiveBarrel") || hit.CompareTag("GasTank"))
        Destroy(GetGameObject());  // demonstration props have no behaviour in our maps

    Damage(collision, own);
}

void Projectile::SpawnImpact(const std::vector<std::string>& prefabs, const Collision& collision) {
    if (!prefabs.empty()) {
        // Chosen drawn or not, so the rules' stream of random numbers is the same either way.
        const std::string& prefab = prefabs[static_cast<size_t>(Random::Range(0, static_cast<int>(prefabs.size())))];
        Vector3 normal = collision.contacts.empty() ? -GetTransform()->Forward() : collision.contacts[0].normal;
        if (Drawing::Active()) Instantiate(prefab, GetTransform()->Position(), math::LookRotation(normal));
    }
    Destroy(GetGameObject());
}

void Projectile::Damage(const Collision& collision, const std::vector<Collider*>& own) {
    auto* target = collision.gameObject->GetComponentInParent<CharacterBehaviour>(true);
    bool sameSide = target && shooterRecord && target->playerData && target->playerData->team == shooterRecord->team;
    if (!target || sameSide) {
        for (Collider* c : own) Physics::IgnoreCollision(c, collision.collider);
        return;
    }
    int damage = HitDamage::Roll(shooterDamage);
    bool headshot = GetTransform()->Position().y - target->GetTransform()->Position().y > kHeadshotHeight;
    HealthManager* health = target->healthManager.Get();
    if (!health) health = target->GetComponent<HealthManager>();
    // A round without a shooter (none set) hurts as the world's, not as the local player's.
    if (health) health->OnDamage(damage, shooterRecord ? shooterRecord->actorId : -1, headshot);
}

}  // namespace kestrel
