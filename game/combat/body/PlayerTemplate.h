#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// The local player's body, "player_new": the capsule with Character, Movement and CameraLook, the
// camera rig with the world and depth cameras, and the first-person arms that hold the inventory.
//
//   player_new              Character, Movement, CameraLook, CharacterController, HealthManager
//     Head, BotTarget, PlayerCamTarget
//     CameraRig             CamManager (pitches)
//       CameraWorld         world camera, listener, camera feel
//         CameraDepth       draws only the arms and weapon, over the world
//         FirstPerson       arms Animator, animation events, weapon feel
//           Arms/Weapon/Inventory, Arms/ArmLeft/HandLeft/Grenade, Arms/ArmRight/HandRight/Knife
class PlayerTemplate {
public:
    static constexpr const char* kPath = "player_new";
    static constexpr const char* kDefaultWeapon = "weapons/info/pistol1";
    static constexpr const char* kDefaultArmsController = "anim/AC_FP_Arms__Handgun";
    static constexpr float kEyeHeight = 1.65f;

    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
