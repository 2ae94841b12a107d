#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/health/HealthManager.h"
#include "game/match/PlayerData.h"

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
class TargetBody : public CharacterBehaviour {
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

    int GetShotsFired() const override { return 0; }
    bool IsLowered() const override { return false; }
    engine::Camera* GetCameraWorld() const override { return nullptr; }
    engine::Camera* GetCameraDepth() const override { return nullptr; }
    InventoryBehaviour* GetInventory() const override { return nullptr; }
    int GetGrenadesCurrent() const override { return 0; }
    int GetGrenadesTotal() const override { return 0; }
    bool IsRunning() const override { return false; }
    bool IsHolstered() const override { return false; }
    bool IsCrouching() const override { return false; }
    bool IsReloading() const override { return false; }
    bool IsThrowingGrenade() const override { return false; }
    bool IsMeleeing() const override { return false; }
    bool IsAiming() const override { return false; }
    bool IsCursorLocked() const override { return false; }
    bool IsTutorialTextVisible() const override { return false; }
    engine::Vector2 GetInputMovement() const override { return {0, 0}; }
    engine::Vector2 GetInputLook() const override { return {0, 0}; }
    const AudioClipList& GetAudioClipsGrenadeThrow() const override { return none; }
    const AudioClipList& GetAudioClipsMelee() const override { return none; }
    bool IsInspecting() const override { return false; }
    bool IsHoldingButtonFire() const override { return false; }
    void EjectCasing() override {}
    void FillAmmunition(int) override {}
    void Grenade() override {}
    void SetActiveMagazine(int) override {}
    void AnimationEndedBolt() override {}
    void AnimationEndedReload() override {}
    void AnimationEndedGrenadeThrow() override {}
    void AnimationEndedMelee() override {}
    void AnimationEndedInspect() override {}
    void AnimationEndedHolster() override {}
    void SetSlideBack(int) override {}
    void SetActiveKnife(int) override {}

private:
    AudioClipList none;
};

}  // namespace kestrel::test
