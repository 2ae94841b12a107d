#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/ICollisionEnterHandler.h"
#include "engine/time/Coroutine.h"
#include "game/combat/body/CharacterBehaviour.h"

namespace kestrel::engine {
class AudioSource;
}

namespace kestrel {


// A thrown grenade: flies, clinks on every impact and, after its fuse, pushes what lies near and
// hurts every body in reach, less the farther it stands.
class GrenadeScript : public engine::Behaviour, public engine::ICollisionEnterHandler {
public:
    static constexpr const char* kTemplate = "grenade";
    static constexpr const char* kExplosionTemplate = "grenade_explosion";
    static constexpr float kMaxDamage = 150;
    static constexpr float kGroundRay = 50;

    float grenadeTimer = 5;
    std::string explosionPrefab = kExplosionTemplate;
    float radius = 25;
    float power = 350;
    float minimumForce = 1500;
    float maximumForce = 2500;
    float throwForce = 0;
    engine::Ref<engine::AudioSource> impactSound;
    engine::Ref<CharacterBehaviour> thrower;

    // 150 / (d² / 10 + 1) at distance d.
    static int DamageAt(float distance);

    void SetThrower(CharacterBehaviour* character) { thrower.Reset(character); }
    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Coroutine ExplosionTimer();
    // The blast itself, without the fuse.
    void Explode();
};

}  // namespace kestrel
