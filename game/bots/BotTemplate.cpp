#include "game/bots/BotTemplate.h"

#include "content/gen/audio/ClipNames.h"
#include "engine/anim/AnimationRigs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/bots/Bot.h"
#include "game/bots/BotFootstepsManager.h"
#include "game/bots/BotsTarget.h"
#include "game/bots/brain/GeneralStats.h"
#include "game/bots/brain/StateController.h"
#include "game/bots/brain/StateGraph.h"
#include "game/bots/CharacterSkinManager.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "game/foundation/WeaponInfo.h"

namespace kestrel {

using namespace engine;

namespace {

enum Slot { kShirt = 0, kTrousers = 1, kSleeves = 2, kSkin = 3, kGear = 4 };

struct Part {
    const char* name;
    Vector3 centre;
    Vector3 size;
    Slot slot;
    float mass;
};

// Feet at the origin, facing +Z; the head spans 1.5 m to 1.8 m.
constexpr Part kParts[] = {
    {"Head", {0, 1.65f, 0}, {0.26f, 0.3f, 0.28f}, kSkin, 5},
    {"Torso", {0, 1.2f, 0}, {0.46f, 0.55f, 0.26f}, kShirt, 20},
    {"Hips", {0, 0.84f, 0}, {0.42f, 0.16f, 0.24f}, kTrousers, 10},
    {"ArmLeft", {-0.32f, 1.15f, 0}, {0.14f, 0.6f, 0.14f}, kSleeves, 4},
    {"ArmRight", {0.32f, 1.15f, 0}, {0.14f, 0.6f, 0.14f}, kSleeves, 4},
    {"LegLeft", {-0.12f, 0.38f, 0}, {0.17f, 0.76f, 0.19f}, kTrousers, 8},
    {"LegRight", {0.12f, 0.38f, 0}, {0.17f, 0.76f, 0.19f}, kTrousers, 8},
};
// Drawn only: a vest, boots and hands.
constexpr Part kDetails[] = {
    {"Vest", {0, 1.22f, 0}, {0.5f, 0.4f, 0.3f}, kGear, 0},
    {"BootLeft", {-0.12f, 0.05f, 0.03f}, {0.19f, 0.1f, 0.27f}, kGear, 0},
    {"BootRight", {0.12f, 0.05f, 0.03f}, {0.19f, 0.1f, 0.27f}, kGear, 0},
    {"HandLeft", {-0.32f, 0.8f, 0}, {0.1f, 0.12f, 0.1f}, kSkin, 0},
    {"HandRight", {0.32f, 0.8f, 0}, {0.1f, 0.12f, 0.1f}, kSkin, 0},
};

struct BotLook {
    std::shared_ptr<Mesh> body;
    std::vector<std::shared_ptr<Material>> ctMaterials;
    std::shared_ptr<Material> tMaterial = std::make_shared<Material>(Color(0.62f, 0.52f, 0.34f, 1));
    // One tuning object per team, shared by every body.
    std::shared_ptr<GeneralStats> generalBlue = std::make_shared<GeneralStats>();
    std::shared_ptr<GeneralStats> generalRed = std::make_shared<GeneralStats>();

    BotLook() {
        MeshBuilder builder;
        auto box = MeshBuilder::Box();
        auto add = [&](const Part& p) {
            builder.Append(*box, math::TRS(p.centre, Quaternion(1, 0, 0, 0), p.size), p.slot);
        };
        for (const Part& p : kParts) add(p);
        for (const Part& p : kDetails) add(p);
        body = builder.Build();
        for (Color c :
             {Color(0.16f, 0.24f, 0.36f, 1), Color(0.2f, 0.22f, 0.26f, 1), Color(0.14f, 0.2f, 0.32f, 1),
              Color(0.86f, 0.67f, 0.52f, 1), Color(0.1f, 0.1f, 0.12f, 1)})
            ctMaterials.push_back(std::make_shared<Material>(c));
    }
};

GameObject* Child(Transform* parent, const char* name, const Vector3& position) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(position);
    return go;
}

// Pivots for the third-person clips, at the joints of the parts above. They move no collider:
// the limbs stay loose for the ragdoll.
struct RigJoint {
    std::string_view path;
    Vector3 localPosition;
};
constexpr RigJoint kRigJoints[] = {
    {rig::kBody, {0, 1.0f, 0}},
    {rig::kUpperBody, {0, 0.05f, 0}},
    {rig::kHead, {0, 0.5f, 0}},
    {rig::kBodyArmLeft, {-0.32f, 0.4f, 0}},
    {rig::kBodyArmRight, {0.32f, 0.4f, 0}},
    {rig::kLegLeft, {-0.12f, -0.1f, 0}},
    {rig::kLegRight, {0.12f, -0.1f, 0}},
};

void BuildRig(GameObject& root) {
    for (const RigJoint& joint : kRigJoints) {
        std::string_view path = joint.path;
        std::size_t slash = path.rfind('/');
        Transform* parent = slash == std::string_view::npos
                                ? root.GetTransform()
                                : root.GetTransform()->Find(path.substr(0, slash));
        Child(parent, std::string(path.substr(slash + 1)).c_str(), joint.localPosition);
    }
}

// Sight and shots start inside the head, so rays never meet the bot's own head or capsule.
constexpr Vector3 kEyePosition{0, 1.6f, 0.05f};
constexpr Vector3 kHelperEyeOffset{0.08f, 0, 0};
constexpr float kShotErrorRate = 0.05f;
// Bursts are drawn from [half of it, it).
constexpr int kMaximumBurst = 7;

void AddBrain(GameObject& root) {
    auto* brain = root.AddComponent<StateController>();
    brain->eye.Reset(Child(root.GetTransform(), "Eye", kEyePosition)->GetTransform());
    brain->helperEyes = {Child(root.GetTransform(), "HelperEyeLeft", kEyePosition - kHelperEyeOffset)->GetTransform(),
                         Child(root.GetTransform(), "HelperEyeRight", kEyePosition + kHelperEyeOffset)->GetTransform()};
    brain->classStats.shotErrorRate = kShotErrorRate;
    brain->maximumBurst = kMaximumBurst;
    // A graph with problems was reported when it loaded; its bots stay idle.
    auto graph = StateGraph::Shared();
    if (graph->IsValid()) {
        brain->currentState = graph->startState;
        brain->remainState = graph->remainState;
    }
}

void BuildBot(GameObject& root, const BotLook& look, Resources& resources) {
    auto* capsule = root.AddComponent<CapsuleCollider>();
    capsule->SetHeight(BotTemplate::kHeight);
    capsule->SetRadius(BotTemplate::kRadius);
    capsule->SetCenter(Vector3(0, BotTemplate::kHeight / 2, 0));

    // The limbs do not touch one another, so that they fall apart cleanly as a ragdoll.
    Ref<Transform> head, torso;
    for (const Part& p : kParts) {
        GameObject* limb = Child(root.GetTransform(), p.name, p.centre);
        limb->AddComponent<BoxCollider>()->SetSize(p.size);
        auto* rb = limb->AddComponent<Rigidbody>();
        rb->SetMass(p.mass);
        rb->SetKinematic(true);
        if (std::string_view(p.name) == "Head") head.Reset(limb->GetTransform());
        if (std::string_view(p.name) == "Torso") torso.Reset(limb->GetTransform());
    }
    // The one body mesh rides on the torso, so the corpse topples with it.
    GameObject* bodyObject = Child(torso.Get(), "Body", -kParts[1].centre);
    auto* renderer = bodyObject->AddComponent<MeshRenderer>();
    renderer->SetMesh(look.body);
    renderer->SetSharedMaterials(look.ctMaterials);
    GameObject* target = Child(root.GetTransform(), "BotTarget", Vector3(0, 1.3f, 0));
    target->AddComponent<BotsTarget>();

    GameObject* hands = Child(root.GetTransform(), "Hands", Vector3(0.2f, 1.25f, 0.35f));
    GameObject* inventoryObject = Child(hands->GetTransform(), "Inventory", Vector3(0.f));
    auto* inventory = inventoryObject->AddComponent<Inventory>();
    for (const auto& info : BotTemplate::InventoryOrder())
        Instantiate(info->weaponPrefab, inventoryObject->GetTransform());

    auto* agent = root.AddComponent<NavMeshAgent>();
    agent->SetRadius(BotTemplate::kRadius);
    agent->SetHeight(BotTemplate::kHeight);
    // Patrol points count as reached within this distance (their go area is a metre wide).
    agent->SetStoppingDistance(BotTemplate::kStoppingDistance);
    auto* source = root.AddComponent<AudioSource>();
    source->SetLoop(true);

    BuildRig(root);
    auto* animator = root.AddComponent<Animator>();
    animator->SetController(resources.Load<AnimatorController>(BotTemplate::kAnimatorController));

    auto* bot = root.AddComponent<Bot>();
    bot->characterAnimator.Reset(animator);
    bot->generalBlue = look.generalBlue;
    bot->generalRed = look.generalRed;
    bot->inventory.Reset(inventory);
    bot->head = head;
    bot->botTarget.Reset(target->GetTransform());
    bot->healthManager.Reset(root.AddComponent<HealthManager>());
    root.AddComponent<DropWeaponManager>();
    auto* footsteps = root.AddComponent<BotFootstepsManager>();
    footsteps->nav.Reset(agent);
    footsteps->audioSource.Reset(source);
    // Clips are registered after the templates, so the clip is looked up per body.
    footsteps->audioClipWalking = AudioClips::Find(content::ClipNames::kBotFootstep);
    auto* skin = root.AddComponent<CharacterSkinManager>();
    skin->tMaterial = look.tMaterial;
    skin->bodyRenderer.Reset(renderer);
    AddBrain(root);
}

}  // namespace

std::vector<std::shared_ptr<WeaponInfo>> BotTemplate::InventoryOrder() {
    std::vector<std::shared_ptr<WeaponInfo>> order;
    for (WeaponType type : {WeaponType::Pistols, WeaponType::Smgs, WeaponType::Rifles, WeaponType::Sniper,
                            WeaponType::Heavy})
        for (const auto& info : WeaponsHolder::GetWeaponsByType(type))
            if (!info->IsOtherWeapon) order.push_back(info);
    return order;
}

void BotTemplate::Register(Resources& resources) {
    auto look = std::make_shared<BotLook>();
    resources.RegisterTemplate(kPath,
                               [look, &resources](GameObject& root) { BuildBot(root, *look, resources); });
}

}  // namespace kestrel
