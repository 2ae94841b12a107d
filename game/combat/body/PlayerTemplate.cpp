/*
 * Registers a builder under kPath that assembles the local player's body in code. BuildPlayer
 * works from the outside in: the capsule, then the camera rig, then the arms and inventory under
 * the world camera, and last the root components that are given references to those parts. That
 * order matters, since the cameras, animator, knife and inventory must exist before Character
 * takes pointers to them. Meshes and materials are made once and shared by the bodies built from
 * one registration.
 */
#include "game/combat/body/PlayerTemplate.h"

#include "content/gen/audio/ClipNames.h"
#include "content/gen/models/BodyModels.h"
#include "engine/anim/AnimationRigs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/character/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "game/combat/body/CamManager.h"
#include "game/combat/body/CameraLook.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/CharacterAnimationEvents.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/body/Movement.h"
#include "game/combat/body/PlayerBodyExtensions.h"
#include "game/combat/body/PlayerCamTarget.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/grenades/GrenadeScript.h"
#include "game/combat/motion/FeelRig.h"
#include "game/combat/weapons/Inventory.h"

namespace kestrel {

using namespace engine;
using content::BodyModels;
using content::ClipNames;

namespace {

// The full standing height; Movement reads it back from the controller as the height to stand up
// to.
constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.35f;

GameObject* Child(Transform* parent, const char* name, const Vector3& position = Vector3(0.f),
                  const Vector3& euler = Vector3(0.f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalEulerAngles(euler);
    return go;
}

// One set serves each body built from the registration, so a colour changed at run time would
// change on all of them.
struct ArmsLook {
    std::shared_ptr<Mesh> forearm = BodyModels::Forearm();
    std::shared_ptr<Mesh> hand = BodyModels::Hand();
    std::shared_ptr<Mesh> knife = BodyModels::Knife();
    std::shared_ptr<Mesh> grenade = BodyModels::Grenade();
    std::shared_ptr<Material> sleeve = std::make_shared<Material>(Color(0.2f, 0.27f, 0.22f, 1));
    std::shared_ptr<Material> skin = std::make_shared<Material>(Color(0.86f, 0.67f, 0.52f, 1));
    std::shared_ptr<Material> steel = std::make_shared<Material>(Color(0.7f, 0.72f, 0.75f, 1));
    std::shared_ptr<Material> handle = std::make_shared<Material>(Color(0.1f, 0.1f, 0.1f, 1));
    std::shared_ptr<Material> olive = std::make_shared<Material>(Color(0.25f, 0.3f, 0.18f, 1));
};

// The callers here pass the depth camera as `only`, which keeps the arms out of the world view;
// with shadows off they cast none into the world either.
void Draw(GameObject& go, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials, Camera* only) {
    auto* r = go.AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetSharedMaterials(std::move(materials));
    r->SetCastShadows(false);
    r->SetExclusiveCamera(only);
}

// Forearm from the elbow towards the hand; the hand hangs at its far end.
GameObject* Arm(Transform* arms, const char* armName, const char* handName, const Vector3& elbow, const Vector3& grip,
                const ArmsLook& look, Camera* depth) {
    GameObject* arm = Child(arms, armName, elbow);
    // Points the arm's z axis at the grip, so the hand below needs only a distance along z: for
    // the right arm the offset (-0.13, 0.28, 0.34) gives about 0.46.
    arm->GetTransform()->SetLocalRotation(math::LookRotation(grip - elbow));
    Draw(*arm, look.forearm, {look.sleeve, look.skin}, depth);
    GameObject* hand = Child(arm->GetTransform(), handName, Vector3(0, 0, glm::length(grip - elbow)));
    Draw(*hand, look.hand, {look.skin}, depth);
    return hand;
}

void BuildPlayer(GameObject& root, Resources& resources, const ArmsLook& look) {
    root.SetTag("Player");
    auto* controller = root.AddComponent<CharacterController>();
    controller->SetHeight(kHeight);
    controller->SetRadius(kRadius);
    // Half the height puts the feet at the root's origin, with the capsule from 0 to 1.8 along y.
    controller->SetCenter(Vector3(0, kHeight / 2, 0));

    GameObject* head = Child(root.GetTransform(), "Head", Vector3(0, PlayerTemplate::kEyeHeight, 0));
    GameObject* botTarget = Child(root.GetTransform(), "BotTarget", Vector3(0, 1.3f, 0));
    Child(root.GetTransform(), "PlayerCamTarget", Vector3(0, 1.8f, 0))->AddComponent<PlayerCamTarget>();

    // Beside Head, not under it, so pitching the rig leaves Head where it is.
    GameObject* rig = Child(root.GetTransform(), "CameraRig", Vector3(0, PlayerTemplate::kEyeHeight, 0));
    rig->AddComponent<CamManager>();
    GameObject* worldObject = Child(rig->GetTransform(), "CameraWorld");
    worldObject->SetTag("MainCamera");
    auto* world = worldObject->AddComponent<Camera>();
    world->SetNearClipPlane(0.05f);
    world->SetFieldOfView(100);
    worldObject->AddComponent<AudioListener>();
    GameObject* depthObject = Child(worldObject->GetTransform(), "CameraDepth");
    auto* depth = depthObject->AddComponent<Camera>();
    depth->SetNearClipPlane(0.01f);
    depth->SetFarClipPlane(10);
    // Narrower than the world's 100 degrees, which would stretch arms this near to the lens.
    depth->SetFieldOfView(55);
    // Only depth is cleared: the world picture stays, and nearby walls cannot cover the arms.
    depth->SetClearFlags(CameraClearFlags::Depth);
    depth->SetDepth(1);
    depth->SetDrawsExclusively(true);

    // The arms: the Animator's object is the root of the rig paths the clips move.
    GameObject* firstPerson = Child(worldObject->GetTransform(), "FirstPerson");
    auto* animator = firstPerson->AddComponent<Animator>();
    animator->SetController(resources.Load<AnimatorController>(PlayerTemplate::kDefaultArmsController));
    firstPerson->AddComponent<CharacterAnimationEvents>();
    GameObject* arms = Child(firstPerson->GetTransform(), "Arms");
    // The weapon and both grips are placed from this point, so moving it takes the hands along
    // while the elbows stay.
    const Vector3 weaponPivot(0.11f, -0.14f, 0.3f);
    GameObject* weaponObject = Child(arms->GetTransform(), "Weapon", weaponPivot);
    Child(weaponObject->GetTransform(), "Magazine", Vector3(0, -0.04f, 0));
    GameObject* inventoryObject = Child(weaponObject->GetTransform(), "Inventory");
    auto* inventory = inventoryObject->AddComponent<Inventory>();
    inventory->defaultWeapon = resources.Load<WeaponInfo>(PlayerTemplate::kDefaultWeapon);

    GameObject* handLeft = Arm(arms->GetTransform(), "ArmLeft", "HandLeft", Vector3(-0.12f, -0.42f, 0.05f),
                               weaponPivot + Vector3(-0.02f, 0.0f, 0.2f), look, depth);
    GameObject* handRight = Arm(arms->GetTransform(), "ArmRight", "HandRight", Vector3(0.24f, -0.45f, -0.05f),
                                weaponPivot + Vector3(0, -0.03f, -0.01f), look, depth);
    GameObject* grenade = Child(handLeft->GetTransform(), "Grenade", Vector3(0, 0.03f, 0.03f));
    Draw(*grenade, look.grenade, {look.olive}, depth);
    // The grenade starts hidden, while the knife below is left active and handed to Character.
    grenade->SetActive(false);
    GameObject* knife = Child(handRight->GetTransform(), "Knife", Vector3(0, 0.02f, 0.02f));
    Draw(*knife, look.knife, {look.handle, look.steel}, depth);

    auto* character = root.AddComponent<Character>();
    character->cameraWorld.Reset(world);
    character->cameraDepth.Reset(depth);
    character->characterAnimator.Reset(animator);
    character->knife.Reset(knife);
    character->inventory.Reset(inventory);
    character->head.Reset(head->GetTransform());
    character->botTarget.Reset(botTarget->GetTransform());
    character->grenadePrefab = GrenadeScript::kTemplate;
    // Variants count from 1; a clip that is not found is skipped, so the list can be shorter or
    // empty.
    for (int i = 1; i <= ClipNames::kKnifeVariants; ++i)
        if (auto clip = AudioClips::Find(ClipNames::Knife(i))) character->audioClipsMelee.push_back(clip);
    for (int i = 1; i <= ClipNames::kGrenadeThrowVariants; ++i)
        if (auto clip = AudioClips::Find(ClipNames::GrenadeThrow(i))) character->audioClipsGrenadeThrow.push_back(clip);

    auto* movement = root.AddComponent<Movement>();
    // Our units: a jump of about a metre, a quick fall.
    movement->jumpForce = 1;
    // With jumpForce 1 the launch speed is sqrt(32), about 5.7 units per second, and the top comes
    // after some 0.35 s; the stronger gravity below shortens the fall.
    movement->jumpGravity = 16;
    movement->gravity = 20;

    auto* cameraLook = root.AddComponent<CameraLook>();
    // CameraLook gets the rig, while FeelRig gets objects below it, so the two are handed
    // different nodes.
    cameraLook->playerCamera.Reset(rig->GetTransform());
    cameraLook->sensitivity = Vector2(0.05f, 0.05f);

    root.AddComponent<HealthManager>();
    root.AddComponent<DropWeaponManager>();
    FeelRig::Add(root, *worldObject, *firstPerson);
    // Last, so that an extension finds each part above already in place.
    PlayerBodyExtensions::ApplyTo(root);
}

}  // namespace

void PlayerTemplate::Register(Resources& resources) {
    auto look = std::make_shared<ArmsLook>();
    // The lambda shares ownership of the look but only refers to resources, so the builder must
    // not run after resources is gone.
    resources.RegisterTemplate(kPath, [&resources, look](GameObject& root) { BuildPlayer(root, resources, *look); });
}

}  // namespace kestrel
