/*
 * Registers the builders from which grenades and their blasts are made, each assembling its object
 * from components. GrenadeScript names the explosion template as its default explosionPrefab, so
 * both must be registered before a grenade goes off.
 */
#include "game/combat/grenades/GrenadeTemplates.h"

#include "content/gen/audio/ClipNames.h"
#include "content/gen/models/BodyModels.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/effects/ParticlePresets.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/combat/grenades/GrenadeScript.h"
#include "game/combat/weapons/effects/TimedDestroy.h"

namespace kestrel {

using namespace engine;

void GrenadeTemplates::Register(Resources& resources) {
    // Mesh and material are made once and captured, so a change to the material shows on every
    // grenade.
    auto mesh = content::BodyModels::Grenade();
    auto olive = std::make_shared<Material>(Color(0.25f, 0.3f, 0.18f, 1));
    resources.RegisterTemplate(GrenadeScript::kTemplate, [mesh, olive](GameObject& root) {
        auto* renderer = root.AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetSharedMaterials({olive});
        root.AddComponent<SphereCollider>()->SetRadius(0.06f);
        auto* rb = root.AddComponent<Rigidbody>();
        rb->SetMass(0.4f);
        // A sphere this small, thrown hard, could cross a thin wall within one physics step;
        // continuous detection catches that.
        rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        auto* sound = root.AddComponent<AudioSource>();
        // Without the clip the source stays silent and the grenade still works.
        if (auto clip = AudioClips::Find(content::ClipNames::GrenadeThrow(1))) sound->SetClip(clip);
        // Comes after the Rigidbody, which the script's Awake looks up for its spin.
        root.AddComponent<GrenadeScript>()->impactSound.Reset(sound);
    });
    resources.RegisterTemplate(GrenadeScript::kExplosionTemplate, [](GameObject& root) {
        auto* burst = root.AddComponent<ParticleSystem>();
        burst->GetSettings() = ParticlePresets::Explosion();
        burst->Play();
        root.AddComponent<TimedDestroy>()->lifetime = 3;
    });
}

}  // namespace kestrel
