#include "game/bots/BotTemplate.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "content/gen/audio/ClipNames.h"
#include "engine/anim/AnimationRigs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Drawing.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/ui/WorldLabel.h"
#include "game/bots/Bot.h"
#include "game/bots/BotNameplate.h"
#include "game/bots/BotFootstepsManager.h"
#include "game/bots/BotsTarget.h"
#include "game/bots/CharacterSkinManager.h"
#include "game/bots/brain/GeneralStats.h"
#include "game/bots/brain/StateController.h"
#include "game/bots/brain/StateGraph.h"
#include "game/catalogue/TeamUniforms.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponRack.h"
#include "game/combat/weapons/records/WeaponsHolder.h"

namespace kestrel {

using namespace engine;

namespace {

enum Slot { kShirt = 0, kTrousers = 1, kSleeves = 2, kSkin = 3, kGear = 4 };

struct Part {
    const char* name;
    Vector3 centre;
    Vector3 size;
    float mass;
};

// The limbs that fall as the ragdoll: feet at the origin, facing +Z; the head spans 1.5 m to 1.8 m.
constexpr Part kParts[] = {
    {"Head", {0, 1.65f, 0}, {0.26f, 0.3f, 0.28f}, 5},
    {"Torso", {0, 1.2f, 0}, {0.46f, 0.55f, 0.26f}, 20},
    {"Hips", {0, 0.84f, 0}, {0.42f, 0.16f, 0.24f}, 10},
    {"ArmLeft", {-0.32f, 1.15f, 0}, {0.14f, 0.6f, 0.14f}, 4},
    {"ArmRight", {0.32f, 1.15f, 0}, {0.14f, 0.6f, 0.14f}, 4},
    {"LegLeft", {-0.12f, 0.38f, 0}, {0.17f, 0.76f, 0.19f}, 8},
    {"LegRight", {0.12f, 0.38f, 0}, {0.17f, 0.76f, 0.19f}, 8},
};

// Pivots for the third-person clips. They move no collider: the limbs stay loose for the ragdoll.
struct RigJoint {
    std::string_view path;
    Vector3 localPosition;
};
constexpr RigJoint kRigJoints[] = {
    {rig::kBody, {0, 1.0f, 0}},
    {rig::kUpperBody, {0, 0.05f, 0}},
    {rig::kHead, {0, 0.5f, 0}},
    {rig::kBodyArmLeft, {-0.32f, 0.4f, 0}},   // shoulders at 1.45 m
    {rig::kBodyArmRight, {0.32f, 0.4f, 0}},
    {rig::kLegLeft, {-0.12f, -0.1f, 0}},     // hip joints at 0.9 m
    {rig::kLegRight, {0.12f, -0.1f, 0}},
};

// Where a joint sits on the body at rest.
Vector3 RestPosition(std::string_view path) {
    Vector3 position(0.f);
    for (const RigJoint& joint : kRigJoints)
        if (path.substr(0, joint.path.size()) == joint.path &&
            (path.size() == joint.path.size() || path[joint.path.size()] == '/'))
            position += joint.localPosition;
    return position;
}

// What is drawn: one mesh per limb riding its rig joint, so the clips move it. Each name starts
// with the name of the limb it goes with when the body falls as a ragdoll.
struct LookPart {
    const char* name;
    std::string_view joint;
};
enum LookIndex { kHeadLook, kTorsoLook, kHipsLook, kArmLeftLook, kArmRightLook, kLegLeftLook, kLegRightLook };
constexpr LookPart kLookParts[] = {
    {"HeadMesh", rig::kHead},         {"TorsoMesh", rig::kUpperBody},      {"HipsMesh", rig::kBody},
    {"ArmLeftMesh", rig::kBodyArmLeft}, {"ArmRightMesh", rig::kBodyArmRight}, {"LegLeftMesh", rig::kLegLeft},
    {"LegRightMesh", rig::kLegRight},
};

// Boxes in body space at rest, the large ones with their edges rounded by `bevel` (each
// rounded box costs 44 triangles, a plain one 12); a tint other than white darkens
// the slot's colour (eyes, brows, mouth). Legs and arms reach up into the hips and shoulders so
// that no gap opens when they swing.
struct Piece {
    LookIndex part;
    Vector3 centre;
    Vector3 size;
    Slot slot;
    float bevel = 0;
    Color tint{1, 1, 1, 1};
};
constexpr Color kDark{0.12f, 0.1f, 0.1f, 1}, kBrow{0.3f, 0.22f, 0.18f, 1}, kLips{0.72f, 0.42f, 0.4f, 1};
constexpr Piece kPieces[] = {
    {kHeadLook, {0, 1.64f, 0}, {0.24f, 0.28f, 0.26f}, kSkin, 0.06f},
    // The face looks along +Z: eyes, brows, nose, mouth.
    {kHeadLook, {-0.055f, 1.67f, 0.128f}, {0.04f, 0.03f, 0.012f}, kSkin, 0, kDark},
    {kHeadLook, {0.055f, 1.67f, 0.128f}, {0.04f, 0.03f, 0.012f}, kSkin, 0, kDark},
    {kHeadLook, {-0.055f, 1.705f, 0.128f}, {0.06f, 0.014f, 0.014f}, kSkin, 0, kBrow},
    {kHeadLook, {0.055f, 1.705f, 0.128f}, {0.06f, 0.014f, 0.014f}, kSkin, 0, kBrow},
    {kHeadLook, {0, 1.63f, 0.135f}, {0.035f, 0.06f, 0.03f}, kSkin},
    {kHeadLook, {0, 1.575f, 0.128f}, {0.08f, 0.016f, 0.012f}, kSkin, 0, kLips},
    {kHeadLook, {0, 1.49f, 0}, {0.11f, 0.08f, 0.11f}, kSkin},  // neck
    {kTorsoLook, {0, 1.2f, 0}, {0.44f, 0.55f, 0.25f}, kShirt, 0.07f},
    {kTorsoLook, {0, 1.22f, 0.005f}, {0.48f, 0.38f, 0.29f}, kGear},  // vest
    {kHipsLook, {0, 0.84f, 0}, {0.4f, 0.18f, 0.23f}, kTrousers, 0.05f},
    {kArmLeftLook, {-0.32f, 1.17f, 0}, {0.14f, 0.6f, 0.14f}, kSleeves, 0.045f},
    {kArmLeftLook, {-0.32f, 0.82f, 0}, {0.1f, 0.12f, 0.1f}, kSkin},
    {kArmRightLook, {0.32f, 1.17f, 0}, {0.14f, 0.6f, 0.14f}, kSleeves, 0.045f},
    {kArmRightLook, {0.32f, 0.82f, 0}, {0.1f, 0.12f, 0.1f}, kSkin},
    {kLegLeftLook, {-0.12f, 0.48f, 0}, {0.17f, 0.82f, 0.19f}, kTrousers, 0.05f},
    {kLegLeftLook, {-0.12f, 0.05f, 0.03f}, {0.19f, 0.1f, 0.27f}, kGear},  // boot
    {kLegRightLook, {0.12f, 0.48f, 0}, {0.17f, 0.82f, 0.19f}, kTrousers, 0.05f},
    {kLegRightLook, {0.12f, 0.05f, 0.03f}, {0.19f, 0.1f, 0.27f}, kGear},
};

// What each side wears on its head, added to the head: a CT helmet with its rim, a T cloth
// wrap with its knot at the back.
constexpr Piece kCtHeadgear[] = {
    {kHeadLook, {0, 1.76f, -0.005f}, {0.29f, 0.12f, 0.3f}, kSleeves, 0.055f},
    {kHeadLook, {0, 1.715f, -0.005f}, {0.31f, 0.03f, 0.32f}, kSleeves},
};
constexpr Piece kTHeadgear[] = {
    {kHeadLook, {0, 1.755f, -0.005f}, {0.27f, 0.11f, 0.28f}, kGear, 0.05f},
    {kHeadLook, {0, 1.54f, 0.02f}, {0.26f, 0.08f, 0.26f}, kGear, 0.03f},  // scarf over the chin
    {kHeadLook, {0, 1.72f, -0.15f}, {0.07f, 0.07f, 0.06f}, kGear},
};

// A limb drawn smaller than this share of the view's height (a head under about 17 px of 750)
// gets the far look, where rounded edges and a face would not show.
constexpr float kFarScreenFraction = 0.04f;
constexpr float kFarDetail = 0.09f;

// The weapon sits in the right hand. The aim clips raise that arm by this rotation, and the grip
// undoes it, so the aim pose holds the weapon level and pointing straight ahead.
constexpr Vector3 kRightArmAim{-90, -10, 0};
constexpr Vector3 kGripInArm{0, -0.62f, 0};

}  // namespace

struct BotLook {
    std::vector<std::shared_ptr<Mesh>> parts, farParts;
    std::shared_ptr<Mesh> tHead, tHeadFar;
    std::vector<std::shared_ptr<Material>> ctMaterials;
    std::shared_ptr<Material> tMaterial = UniformMaterial(TeamUniforms::kT.shirt, TeamUniforms::kT);
    // One tuning object per team, shared by every body.
    std::shared_ptr<GeneralStats> generalBlue = std::make_shared<GeneralStats>();
    std::shared_ptr<GeneralStats> generalRed = std::make_shared<GeneralStats>();

    static std::shared_ptr<Material> UniformMaterial(const Color& c, const TeamUniform& uniform) {
        auto m = std::make_shared<Material>(c);
        m->SetColor(Material::kRimColor, uniform.rim);
        return m;
    }

    // The far look leaves the rounding and the pieces under kFarDetail across (the face) out.
    template <size_t N>
    static std::shared_ptr<Mesh> Part(int index, const Piece (&headgear)[N], bool far) {
        MeshBuilder builder;
        Vector3 joint = RestPosition(kLookParts[index].joint);
        auto add = [&](const Piece& p) {
            if (p.part != index) return;
            if (far && std::max({p.size.x, p.size.y, p.size.z}) < kFarDetail) return;
            auto shape = p.bevel > 0 && !far ? MeshBuilder::ChamferedBox(p.size, p.bevel) : MeshBuilder::Box(p.size);
            builder.Append(*shape, math::TRS(p.centre - joint, math::Identity(), Vector3(1.f)), p.slot, p.tint);
        };
        for (const Piece& p : kPieces) add(p);
        for (const Piece& p : headgear) add(p);
        auto mesh = builder.Build();
        // Every part keeps all five slots, so a skin paints the same slots on each.
        mesh->SetSubMeshCount(BotTemplate::kMaterialSlots);
        return mesh;
    }

    BotLook() {
        for (int i = 0; i < int(std::size(kLookParts)); ++i) {
            parts.push_back(Part(i, kCtHeadgear, false));
            farParts.push_back(Part(i, kCtHeadgear, true));
        }
        tHead = Part(kHeadLook, kTHeadgear, false);
        tHeadFar = Part(kHeadLook, kTHeadgear, true);
        const TeamUniform& ct = TeamUniforms::kCt;
        for (Color c : {ct.shirt, ct.trousers, ct.sleeves}) ctMaterials.push_back(UniformMaterial(c, ct));
        ctMaterials.push_back(std::make_shared<Material>(Color(0.86f, 0.67f, 0.52f, 1)));  // skin
        ctMaterials.push_back(UniformMaterial(ct.gear, ct));
    }
};

namespace {

GameObject* Child(Transform* parent, const char* name, const Vector3& position) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(position);
    return go;
}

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

std::vector<Ref<MeshRenderer>> BuildLook(GameObject& root, const BotLook& look) {
    std::vector<Ref<MeshRenderer>> renderers;
    for (int i = 0; i < int(std::size(kLookParts)); ++i) {
        GameObject* part = Child(root.GetTransform()->Find(kLookParts[i].joint), kLookParts[i].name, Vector3(0.f));
        auto* renderer = part->AddComponent<MeshRenderer>();
        renderer->SetMesh(look.parts[i]);
        renderer->SetFarMesh(look.farParts[i], kFarScreenFraction);
        renderer->SetSharedMaterials(look.ctMaterials);
        renderers.emplace_back(renderer);
    }
    return renderers;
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
    Ref<Transform> head;
    for (const Part& p : kParts) {
        GameObject* limb = Child(root.GetTransform(), p.name, p.centre);
        auto* box = limb->AddComponent<BoxCollider>();
        box->SetSize(p.size);
        auto* rb = limb->AddComponent<Rigidbody>();
        rb->SetMass(p.mass);
        rb->SetKinematic(true);
        // While the bot lives the capsule is what gets hit; the limbs join the physics world
        // only when the body falls, so a living bot costs the broadphase one shape, not eight.
        box->SetEnabled(false);
        rb->SetEnabled(false);
        if (std::string_view(p.name) == "Head") head.Reset(limb->GetTransform());
    }
    ThirdPersonBody model = BotTemplate::BuildThirdPersonBody(root, look, resources, BotTemplate::kAnimatorController);
    GameObject* target = Child(root.GetTransform(), "BotTarget", Vector3(0, 1.3f, 0));
    target->AddComponent<BotsTarget>();

    auto* agent = root.AddComponent<NavMeshAgent>();
    agent->SetRadius(BotTemplate::kRadius);
    agent->SetHeight(BotTemplate::kHeight);
    // Patrol points count as reached within this distance (their go area is a metre wide).
    agent->SetStoppingDistance(BotTemplate::kStoppingDistance);
    auto* source = root.AddComponent<AudioSource>();
    source->SetLoop(true);

    auto* bot = root.AddComponent<Bot>();
    bot->characterAnimator.Reset(model.animator);
    bot->generalBlue = look.generalBlue;
    bot->generalRed = look.generalRed;
    bot->inventory.Reset(model.inventory);
    bot->head = head;
    bot->botTarget.Reset(target->GetTransform());
    bot->healthManager.Reset(root.AddComponent<HealthManager>());
    root.AddComponent<DropWeaponManager>();
    auto* footsteps = root.AddComponent<BotFootstepsManager>();
    footsteps->nav.Reset(agent);
    footsteps->audioSource.Reset(source);
    // Clips are registered after the templates, so the clip is looked up per body.
    footsteps->audioClipWalking = AudioClips::Find(content::ClipNames::kBotFootstep);
    GameObject* nameplate = Child(root.GetTransform(), "Nameplate", Vector3(0, BotNameplate::kHeight, 0));
    auto* label = nameplate->AddComponent<WorldLabel>();
    label->SetSize(BotNameplate::kLineMetres);
    label->SetEnabled(false);  // until the plate knows the side
    root.AddComponent<BotNameplate>()->label.Reset(label);
    AddBrain(root);
}

}  // namespace

ThirdPersonBody BotTemplate::BuildThirdPersonBody(GameObject& root, const BotLook& look, Resources& resources,
                                                  const char* animatorController) {
    BuildRig(root);
    std::vector<Ref<MeshRenderer>> renderers = BuildLook(root, look);

    GameObject* hands = Child(root.GetTransform()->Find(rig::kBodyArmRight), "Hands", kGripInArm);
    hands->GetTransform()->SetLocalRotation(glm::inverse(math::Euler(kRightArmAim)));
    GameObject* inventoryObject = Child(hands->GetTransform(), "Inventory", Vector3(0.f));
    ThirdPersonBody model;
    model.inventory = inventoryObject->AddComponent<Inventory>();
    for (const auto& info : InventoryOrder())
        WeaponRack::Get().TakeOrInstantiate(info->weaponPrefab, inventoryObject->GetTransform());

    model.animator = root.AddComponent<Animator>();
    model.animator->SetController(resources.Load<AnimatorController>(animatorController));
    // Its pose is only ever seen: no rule reads the limbs of a body seen from outside before it falls.
    model.animator->SetPoseSeen(Drawing::Active());

    model.skin = root.AddComponent<CharacterSkinManager>();
    model.skin->tMaterial = look.tMaterial;
    model.skin->tHead = look.tHead;
    model.skin->tHeadFar = look.tHeadFar;
    model.skin->bodyRenderers = std::move(renderers);
    return model;
}

std::shared_ptr<const BotLook> BotTemplate::MakeLook() { return std::make_shared<BotLook>(); }

std::vector<std::shared_ptr<WeaponInfo>> BotTemplate::InventoryOrder() {
    std::vector<std::shared_ptr<WeaponInfo>> order;
    for (WeaponType type : {WeaponType::Pistols, WeaponType::Smgs, WeaponType::Rifles, WeaponType::Sniper,
                            WeaponType::Heavy})
        for (const auto& info : WeaponsHolder::GetWeaponsByType(type))
            if (!info->IsOtherWeapon) order.push_back(info);
    return order;
}

void BotTemplate::Register(Resources& resources) {
    auto look = MakeLook();
    resources.RegisterTemplate(kPath,
                               [look, &resources](GameObject& root) { BuildBot(root, *look, resources); });
}

}  // namespace kestrel
