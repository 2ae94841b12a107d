/*
 * Turns weapon records into game objects. Register files a builder for each catalogue id, and a
 * builder loads its record only when it runs, then hands it to Build. Build puts the body model on
 * the root, adds child objects for the slide, magazine, scope, muzzle and ejection port, and fills
 * their components from the record's settings. The attachment manager and the Weapon on the root
 * come after the parts, because they hold references to them.
 */
#include "game/combat/weapons/WeaponTemplate.h"

#include "content/gen/audio/ClipNames.h"
#include "content/gen/models/WeaponModels.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/effects/ParticlePresets.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/catalogue/WeaponIds.h"
#include "game/combat/body/CharacterAnimationEvents.h"
#include "game/combat/motion/FeelManager.h"
#include "game/combat/motion/FeelPresets.h"
#include "game/combat/weapons/Magazine.h"
#include "game/combat/weapons/Scope.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponAttachmentManager.h"
#include "game/combat/weapons/effects/EffectTemplates.h"
#include "game/combat/weapons/effects/Muzzle.h"
#include "game/combat/weapons/records/WeaponRecord.h"
#include "game/combat/weapons/records/WeaponRecordReader.h"

namespace kestrel {

using namespace engine;
using content::ClipNames;
using content::WeaponSound;

namespace {

// The clip name is put together from the weapon id and the kind of sound, so a new weapon gets its
// sounds by naming its clips to match.
std::shared_ptr<AudioClip> Sound(const std::string& id, WeaponSound sound) {
    return AudioClips::Find(ClipNames::Weapon(id, sound));
}

// Materials are matched to the mesh by position, one per slot: the body takes one for each detail,
// while the slide, magazine and scope take a single one.
MeshRenderer* AddModel(GameObject& go, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials) {
    auto* renderer = go.AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetSharedMaterials(std::move(materials));
    renderer->SetCastShadows(false);
    return renderer;
}

// The position is local to the parent, so the model's offsets hold wherever the weapon is carried.
GameObject* Child(GameObject& parent, const char* name, const Vector3& position) {
    GameObject* go = GameObject::Create(name, parent.GetTransform());
    go->GetTransform()->SetLocalPosition(position);
    return go;
}

void Build(GameObject& root, const std::shared_ptr<WeaponRecord>& record, Resources& resources) {
    const WeaponSettings& s = record->settings;
    const std::string& id = record->id;
    // The colour count goes into the model because the body needs a material slot for each entry
    // of the details list filled below, in the same order.
    content::WeaponModel model = content::WeaponModels::Build(s.model, static_cast<int>(s.detailColors.size()), s.scope.sniper);

    std::vector<std::shared_ptr<Material>> details;
    for (const Color& c : s.detailColors) details.push_back(std::make_shared<Material>(c));
    // One metal material is shared by the slide, magazine and scope, so changing it through one of
    // them changes all three.
    auto metal = std::make_shared<Material>(Color(0.12f, 0.12f, 0.13f, 1));
    AddModel(root, model.body, details);
    // A dropped copy rests on this; it stays off while the weapon is carried.
    auto* box = root.AddComponent<BoxCollider>();
    box->SetSize(Vector3(0.06f, 0.12f, 0.5f));
    box->SetCenter(Vector3(0, 0.04f, 0.15f));
    box->SetEnabled(false);

    GameObject* slide = Child(root, "Slide", model.slidePosition);
    AddModel(*slide, model.slide, {metal});

    GameObject* magazineObject = Child(root, "Magazine", model.magazinePosition);
    AddModel(*magazineObject, model.magazine, {metal});
    auto* magazine = magazineObject->AddComponent<Magazine>();
    // This is the record's "magazine" value, or 10 when the record leaves it out.
    magazine->ammunitionTotal = s.magazineCapacity;

    GameObject* scopeObject = Child(root, "Scope", model.scopePosition);
    AddModel(*scopeObject, model.scope, {metal});
    auto* scope = scopeObject->AddComponent<Scope>();
    scope->fieldOfViewMultiplierAim = s.scope.fieldOfViewMultiplierAim;
    scope->fieldOfViewMultiplierAimWeapon = s.scope.fieldOfViewMultiplierAimWeapon;
    scope->multiplierSpread = s.scope.multiplierSpread;
    scope->multiplierMouseSensitivity = s.scope.multiplierMouseSensitivity;
    // Sway is not read from the record: the kind of sight alone decides it.
    scope->swayMultiplier = s.scope.sniper ? 0.4f : 0.7f;
    // Lines the sight up with the view centre while aiming.
    // The eye looks along a sniper scope's axis, and just over a reflex sight.
    scope->offsetAimingLocation = Vector3(-model.scopePosition.x, -model.scopePosition.y - (s.scope.sniper ? 0.f : 0.02f), 0);

    GameObject* muzzleObject = Child(root, "Muzzle", model.muzzlePosition);
    auto* flash = muzzleObject->AddComponent<ParticleSystem>();
    // Held by reference, so the assignments below reach the particle system itself. The preset
    // replaces the whole struct and must stay ahead of the single values, or it would undo them.
    auto& fs = flash->GetSettings();
    // A first-person flash: a small, slow puff at the muzzle, burst count set per shot.
    fs = ParticlePresets::MuzzleFlash();
    fs.burstCount = 0;
    fs.coneAngle = 20;
    fs.lifetimeMin = 0.03f, fs.lifetimeMax = 0.06f;
    fs.speedMin = 0.5f, fs.speedMax = 2;
    fs.sizeMin = 0.04f, fs.sizeMax = 0.08f;
    // Muzzle::Awake switches this light off through flashLight, and each flash switches it on
    // again for a moment.
    auto* light = muzzleObject->AddComponent<Light>();
    light->SetColor(Color(1, 0.75f, 0.4f, 1));
    light->SetIntensity(2);
    light->SetRange(6);
    auto* muzzle = muzzleObject->AddComponent<Muzzle>();
    muzzle->socket.Reset(muzzleObject->GetTransform());
    muzzle->particlesFire.Reset(flash);
    muzzle->flashLight.Reset(light);
    muzzle->audioClipFire = Sound(id, WeaponSound::Fire);

    // Carries no model: it only marks where cases leave, and the Weapon gets its transform as
    // socketEjection.
    GameObject* ejection = Child(root, "Ejection", model.ejectionPosition);

    auto* manager = root.AddComponent<WeaponAttachmentManager>();
    manager->scope.Reset(scope);
    // A sniper weapon has a scope but no default one; for the others both references name the same
    // object.
    manager->scopeDefault.Reset(s.scope.sniper ? nullptr : scope);
    manager->magazine.Reset(magazine);
    manager->muzzle.Reset(muzzle);

    auto* animator = root.AddComponent<Animator>();
    // WeaponRecordReader::CheckControllers looks under the same "anim/" path, so a record that
    // passed it names a controller with the states it needs.
    animator->SetController(resources.Load<AnimatorController>("anim/" + s.weaponController));
    root.AddComponent<CharacterAnimationEvents>();
    // Motion is chosen by model family and not by weapon id, so two rifles move alike.
    root.AddComponent<ItemAnimation>()->data = FeelPresets::Item(s.model);

    auto* weapon = root.AddComponent<Weapon>();
    // The weapon refers to the shared record but gets its own copies of the plain values below, so
    // changing its spread leaves the record and other weapons as they were.
    weapon->weaponInfo = record;
    weapon->weaponName = record->weaponName;
    weapon->multiplierMovementSpeed = s.multiplierMovementSpeed;
    weapon->automatic = s.automatic;
    weapon->boltAction = s.boltAction;
    weapon->shotCount = s.shotCount;
    weapon->spread = s.spread;
    weapon->projectileImpulse = s.projectileImpulse;
    weapon->roundsPerMinutes = s.roundsPerMinutes;
    weapon->cycledReload = s.cycledReload;
    weapon->canReloadWhenFull = s.canReloadWhenFull;
    weapon->automaticReloadOnEmpty = s.automaticReloadOnEmpty;
    weapon->automaticReloadOnEmptyDelay = s.automaticReloadOnEmptyDelay;
    weapon->canReloadAimed = s.canReloadAimed;
    weapon->socketEjection.Reset(ejection->GetTransform());
    weapon->prefabCasing = EffectTemplates::kCasing;
    weapon->prefabProjectile = EffectTemplates::kProjectile;
    // The arms controller is only kept on the weapon; the animator above plays the weapon's own
    // controller.
    weapon->controller = resources.Load<AnimatorController>("anim/" + s.armsController);
    weapon->audioClipHolster = Sound(id, WeaponSound::Holster);
    weapon->audioClipUnholster = Sound(id, WeaponSound::Unholster);
    // A cycled reload starts by opening the weapon, empty or not, so both clips are the opening
    // sound; the insert and close sounds are set further down.
    weapon->audioClipReload = Sound(id, s.cycledReload ? WeaponSound::ReloadOpen : WeaponSound::Reload);
    weapon->audioClipReloadEmpty = Sound(id, s.cycledReload ? WeaponSound::ReloadOpen : WeaponSound::ReloadEmpty);
    weapon->audioClipFireEmpty = Sound(id, WeaponSound::FireEmpty);
    if (s.cycledReload) {
        weapon->audioClipReloadOpen = Sound(id, WeaponSound::ReloadOpen);
        weapon->audioClipReloadInsert = Sound(id, WeaponSound::ReloadInsert);
        weapon->audioClipReloadClose = Sound(id, WeaponSound::ReloadClose);
    }
    if (s.boltAction) weapon->audioClipBoltAction = Sound(id, WeaponSound::Bolt);
}

}  // namespace

void WeaponTemplate::Register(Resources& resources) {
    for (const auto& id : WeaponIds::ids) {
        // The key equals the weaponPrefab that WeaponRecordReader gives the record. The builder
        // copies the id but only refers to resources, which must therefore outlive it.
        resources.RegisterTemplate(WeaponRecordReader::kPrefabPrefix + id, [&resources, id](GameObject& root) {
            // Loading waits until a weapon is built, so the templates can be registered before the
            // record loader is.
            auto record = resources.Load<WeaponRecord>(WeaponIds::kInfoPath + id);
            // After a failed load the root gets no components at all, so code that builds from a
            // template may receive an object with no Weapon on it.
            if (!record) {
                LogError("weapon template " + id + " has no record; it is built empty");
                return;
            }
            Build(root, record, resources);
        });
    }
}

}  // namespace kestrel
