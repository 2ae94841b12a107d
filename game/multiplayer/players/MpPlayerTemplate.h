#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// "player_mp", every body of an online match: the local player's first-person body of
// "player_new" and the third-person body a bot wears, on one root, with the parts both keep.
// MpPlayerObjectManager lists each half; the body keeps one when the room says whose it is.
//
//   player_mp     MpPlayerObjectManager, NetworkBody, HealthManager, DropWeaponManager,
//                 MpDataSenderListener, RoomBodyLink, CharacterSkinManager; Head, BotTarget
//     local:      Character, Movement, CameraLook, CharacterController (its hit capsule),
//                 the camera rig with the arms and the first-person inventory, OwnTransformSender
//     remote:     CapsuleCollider (its hit capsule), the third-person rig, model and hands with
//                 every weapon in online order, Animator, RemoteTransformFollower, OtherCharacter,
//                 AnimatorController, NicknameTextManager with its label
class MpPlayerTemplate {
public:
    static constexpr const char* kPath = "player_mp";
    static constexpr const char* kAnimatorController = "anim/AC_TP_Remote";

    // After "player_new" is registered, whose builder it reuses.
    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
