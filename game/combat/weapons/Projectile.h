#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/ICollisionEnterHandler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace kestrel::engine {
class Collider;
}

namespace kestrel {

class CharacterBehaviour;
struct PlayerData;

// A fired round: flies as a rigid body, leaves an impact effect by the surface it meets and hurts
// the first body of the other side it reaches. A round covers metres per physics step, so each
// step it sweeps the path ahead with a ray and meets thin bodies the step would jump over.
class Projectile : public engine::Behaviour, public engine::ICollisionEnterHandler {
public:
    static constexpr float kHeadshotHeight = 1.48f;

    float destroyAfter = 3;
    bool destroyOnImpact = true;
    float minDestroyTime = 0.01f;
    float maxDestroyTime = 0.05f;
    std::vector<std::string> bloodImpactPrefabs;
    std::vector<std::string> metalImpactPrefabs;
    std::vector<std::string> dirtImpactPrefabs;
    std::vector<std::string> concreteImpactPrefabs;

    // Also stops the round from meeting its shooter's own colliders, before its first step. Who
    // fired and with what are kept as of now: the shooter may die before the round lands.
    void SetShooter(CharacterBehaviour* body);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    std::shared_ptr<PlayerData> shooterRecord;
    int shooterDamage = 0;

    engine::Vector3 sweptFrom{0.f};
    void IgnoreCollisionsWith(const engine::GameObject& body);
    bool Ignores(const engine::Collider* other) const;
    void Sweep(float stepAhead);
    void SpawnImpact(const std::vector<std::string>& prefabs, const engine::Collision& collision);
    void Damage(const engine::Collision& collision, const std::vector<engine::Collider*>& own);
};

}  // namespace kestrel
