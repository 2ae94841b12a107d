#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "game/combat/body/PassiveCharacterBehaviour.h"
#include "game/combat/health/HealthManager.h"
#include "game/foundation/PlayerData.h"

namespace kestrel::test {

// Hits a body takes, as the health rules would receive them.
class RecordingHealth : public HealthManager {
public:
    struct Hit {
        int damage;
        int killer;
        bool headshot;
    };
    std::vector<Hit> hits;
    void OnDamage(int damage, int killerActorId, bool headshot) override {
        hits.push_back({damage, killerActorId, headshot});
    }
};

// A standing body that only takes hits: a capsule tagged "Blood" with a record of its side.
class TargetBody : public PassiveCharacterBehaviour {
public:
    static TargetBody* Create(const engine::Vector3& feet, Team team) {
        auto* go = engine::GameObject::Create("target");
        go->SetTag("Blood");
        go->GetTransform()->SetPosition(feet);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.35f);
        capsule->SetCenter({0, 0.9f, 0});
        auto* body = go->AddComponent<TargetBody>();
        body->playerData = std::make_shared<PlayerData>("target", team, 5);
        body->healthManager.Reset(go->AddComponent<RecordingHealth>());
        return body;
    }
    RecordingHealth& Health() const { return *static_cast<RecordingHealth*>(healthManager.Get()); }
};

}  // namespace kestrel::test
