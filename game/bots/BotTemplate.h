#pragma once

#include <memory>
#include <vector>

namespace kestrel::engine {
class Animator;
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

class CharacterSkinManager;
class Inventory;
class WeaponInfo;
// The meshes and materials every third-person body shares; made once per registration.
struct BotLook;

// The humanoid as others see it: the rig with its drawn limbs, every weapon in the right hand,
// the animator and the T dress. Bots wear it, and so do the other players' bodies online.
struct ThirdPersonBody {
    engine::Animator* animator = nullptr;
    Inventory* inventory = nullptr;
    CharacterSkinManager* skin = nullptr;
};

// The bot's body, "bot_new": a low-poly humanoid of boxes (feet at the origin, head from 1.5 m to
// 1.8 m) drawn as one mesh per limb, each with the same five material slots and each riding its
// joint of the third-person rig, a capsule to be hit, limb boxes with kinematic rigid bodies that
// fall as a ragdoll on death (the drawn parts go with them), and every weapon a bot can hold, in
// the right hand.
//
//   bot_new        Bot, CapsuleCollider, NavMeshAgent, HealthManager, DropWeaponManager,
//                  BotFootstepsManager, CharacterSkinManager, AudioSource, Animator (AC_TP_Bot),
//                  StateController (the brain, states from StateGraph::Shared())
//     Body/UpperBody/{Head, ArmLeft, ArmRight}, Body/{LegLeft, LegRight}   the third-person rig
//       <Limb>Mesh under each joint (HeadMesh, TorsoMesh on UpperBody, HipsMesh on Body, ...)
//         MeshRenderer (slots: shirt, trousers, sleeves, skin, gear)
//       Body/UpperBody/ArmRight/Hands/Inventory   Inventory; one child per weapon, in InventoryOrder()
//     Head, Torso, Hips, ArmLeft, ArmRight, LegLeft, LegRight   BoxCollider, Rigidbody
//     BotTarget    BotsTarget
//     Eye, HelperEyeLeft, HelperEyeRight   the brain's (StateController) sight, inside the head
class BotTemplate {
public:
    static constexpr const char* kPath = "bot_new";
    static constexpr const char* kAnimatorController = "anim/AC_TP_Bot";
    static constexpr int kMaterialSlots = 5;
    static constexpr float kHeight = 1.8f;
    static constexpr float kRadius = 0.35f;
    static constexpr float kStoppingDistance = 0.5f;

    // Pistols 1-4, smgs 1-5, rifles 1-3, snipers 1-3, then the heavies: the classic table draws
    // early rounds from the front and the gun game's index points at its ladder weapon.
    static std::vector<std::shared_ptr<WeaponInfo>> InventoryOrder();

    static std::shared_ptr<const BotLook> MakeLook();
    // Adds the third-person body to `root`, its animator running `animatorController`.
    static ThirdPersonBody BuildThirdPersonBody(engine::GameObject& root, const BotLook& look,
                                                engine::Resources& resources, const char* animatorController);

    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
