/*
 * Registers the builders for the projectile, the casing and four impact effects. Meshes and the
 * tracer and brass materials are made once in Register and captured by the builders, so every
 * projectile shares one set and every casing another. The impacts share BuildImpact and differ
 * only in their ImpactLook row. A projectile names its impacts by template path, which ties the
 * two together through the constants in EffectTemplates.
 */
#include "game/combat/weapons/effects/EffectTemplates.h"

#include "content/gen/models/BodyModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/render/effects/Decal.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/effects/ParticlePresets.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/effects/Casing.h"
#include "game/combat/weapons/effects/TimedDestroy.h"

namespace kestrel {

using namespace engine;

namespace {

// What sets one impact apart from another; sparks run from sparkStart to sparkEnd, whose alpha is
// 0 in each row, so they fade out.
struct ImpactLook {
    const char* path;
    Color mark;
    Color sparkStart, sparkEnd;
    bool additive;
    int burst;
};

void BuildImpact(GameObject& root, const ImpactLook& look) {
    // The root faces along the surface normal: the burst flies outwards.
    auto* sparks = root.AddComponent<ParticleSystem>();
    auto& s = sparks->GetSettings();
    // Copies the preset over the live settings, so it has to come before the values that differ
    // from it.
    s = ParticlePresets::Impact();
    s.burstCount = look.burst;
    s.coneAngle = 35;
    s.lifetimeMin = 0.15f, s.lifetimeMax = 0.4f;
    s.speedMin = 1, s.speedMax = 3.5f;
    s.sizeMin = 0.02f, s.sizeMax = 0.05f;
    s.startColor = look.sparkStart;
    s.endColor = look.sparkEnd;
    s.additive = look.additive;
    // The burst starts by itself once the effect is enabled; whoever places the impact need not
    // trigger it.
    s.playOnEnable = true;

    GameObject* mark = GameObject::Create("Mark", root.GetTransform());
    mark->GetTransform()->SetLocalEulerAngles(
        Vector3(0, 180, 0));  // a decal lies facing back along its forward
    auto* decal = mark->AddComponent<Decal>();
    decal->SetSize(0.1f);
    // Blood passes an alpha of 0 where the others pass 0.9, so its decal is made but has no
    // opacity.
    decal->SetColor(look.mark);
    decal->SetLifetime(10);
    decal->SetFadeTime(2);
    // Matches the decal's lifetime: a shorter time would cut off its 2 second fade. The sparks
    // live 0.4 seconds at most and are gone long before.
    root.AddComponent<TimedDestroy>()->lifetime = 10;
}

}  // namespace

void EffectTemplates::Register(Resources& resources) {
    auto tracer = std::make_shared<Material>(Color(1, 0.85f, 0.45f, 1));
    tracer->SetUnlit(true);
    auto tracerMesh = content::BodyModels::Tracer();
    resources.RegisterTemplate(kProjectile, [tracer, tracerMesh](GameObject& root) {
        auto* body = root.AddComponent<Rigidbody>();
        body->SetMass(0.01f);
        body->SetUseGravity(false);
        // Discrete: the round sweeps its own path each step (Projectile::FixedUpdate).
        root.AddComponent<SphereCollider>()->SetRadius(0.02f);
        auto* renderer = root.AddComponent<MeshRenderer>();
        renderer->SetMesh(tracerMesh);
        renderer->SetSharedMaterial(tracer);
        renderer->SetCastShadows(false);
        auto* projectile = root.AddComponent<Projectile>();
        // Paths and not objects, so the impacts may be registered after the projectile, as they
        // are here.
        projectile->concreteImpactPrefabs = {kImpactConcrete};
        projectile->metalImpactPrefabs = {kImpactMetal};
        projectile->dirtImpactPrefabs = {kImpactDirt};
        projectile->bloodImpactPrefabs = {kImpactBlood};
    });

    auto brass = std::make_shared<Material>(Color(0.85f, 0.65f, 0.25f, 1));
    auto casingMesh = content::BodyModels::Casing();
    resources.RegisterTemplate(kCasing, [brass, casingMesh](GameObject& root) {
        auto* body = root.AddComponent<Rigidbody>();
        body->SetMass(0.01f);
        // Slows the spin that Casing::Awake gives the case.
        body->SetAngularDrag(0.5f);
        // A sphere: dozens of cases lie about during a long burst, and boxes on boxes cost far more.
        root.AddComponent<SphereCollider>()->SetRadius(0.007f);
        auto* renderer = root.AddComponent<MeshRenderer>();
        renderer->SetMesh(casingMesh);
        renderer->SetSharedMaterial(brass);
        renderer->SetCastShadows(false);
        // Comes after the body and the collider, which Casing::Awake looks up; without the body
        // the case would get no velocity or spin.
        root.AddComponent<Casing>();
    });

    const ImpactLook looks[] = {
        {kImpactConcrete, Color(0.08f, 0.08f, 0.08f, 0.9f), Color(0.8f, 0.78f, 0.72f, 1),
         Color(0.5f, 0.5f, 0.5f, 0), false, 10},
        {kImpactMetal, Color(0.12f, 0.12f, 0.14f, 0.9f), Color(1, 0.9f, 0.5f, 1), Color(1, 0.4f, 0.1f, 0),
         true, 14},
        {kImpactDirt, Color(0.18f, 0.12f, 0.07f, 0.9f), Color(0.45f, 0.33f, 0.2f, 1),
         Color(0.3f, 0.22f, 0.12f, 0), false, 12},
        {kImpactBlood, Color(0.45f, 0.02f, 0.02f, 0.0f), Color(0.7f, 0.03f, 0.03f, 1), Color(0.4f, 0, 0, 0),
         false, 12},
    };
    // The table is local to Register, so each builder takes its row by value; a reference would
    // dangle by the time a template is built.
    for (const ImpactLook& look : looks)
        resources.RegisterTemplate(look.path, [look](GameObject& root) { BuildImpact(root, look); });
}

}  // namespace kestrel
