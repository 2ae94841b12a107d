#pragma once
// The transform paths the shipped clips animate, relative to the object that carries the
// Animator. Body builders name their children to match; the content check rejects clips that
// move anything else. Rest poses are whatever the builder sets: clips only add offsets.
//
// First-person arms (Animator on the arms root, under the camera rig; the weapon-feel springs
// move the arms root itself, never these children):
//   Arms                               pivot of both arms and the weapon (bob, holster, inspect)
//   Arms/Weapon                        weapon pivot; the equipped weapon hangs below it (kick)
//   Arms/Weapon/Magazine               magazine pivot (drops and returns on reload)
//   Arms/ArmLeft, Arms/ArmLeft/HandLeft
//   Arms/ArmLeft/HandLeft/Grenade      grenade held during a throw
//   Arms/ArmRight, Arms/ArmRight/HandRight
//   Arms/ArmRight/HandRight/Knife      knife shown during a knife attack
// Weapon (Animator on the weapon's root):
//   Slide                              slide, bolt or pump
//   Magazine                           magazine or shell port
// Third-person body (Animator on the body's root, feet at its origin):
//   Body                               hips pivot (~1.0 m)
//   Body/UpperBody                     spine pivot (aim pose, crouch lean)
//   Body/UpperBody/Head
//   Body/UpperBody/ArmLeft, Body/UpperBody/ArmRight  shoulders (aim pose, recoil)
//   Body/LegLeft, Body/LegRight        hip joints (walk cycle)

#include <array>
#include <string_view>

namespace kestrel::engine::rig {

inline constexpr std::string_view kArms = "Arms";
inline constexpr std::string_view kArmsWeapon = "Arms/Weapon";
inline constexpr std::string_view kArmsMagazine = "Arms/Weapon/Magazine";
inline constexpr std::string_view kArmLeft = "Arms/ArmLeft";
inline constexpr std::string_view kHandLeft = "Arms/ArmLeft/HandLeft";
inline constexpr std::string_view kGrenade = "Arms/ArmLeft/HandLeft/Grenade";
inline constexpr std::string_view kArmRight = "Arms/ArmRight";
inline constexpr std::string_view kHandRight = "Arms/ArmRight/HandRight";
inline constexpr std::string_view kKnife = "Arms/ArmRight/HandRight/Knife";

inline constexpr std::string_view kWeaponSlide = "Slide";
inline constexpr std::string_view kWeaponMagazine = "Magazine";

inline constexpr std::string_view kBody = "Body";
inline constexpr std::string_view kUpperBody = "Body/UpperBody";
inline constexpr std::string_view kHead = "Body/UpperBody/Head";
inline constexpr std::string_view kBodyArmLeft = "Body/UpperBody/ArmLeft";
inline constexpr std::string_view kBodyArmRight = "Body/UpperBody/ArmRight";
inline constexpr std::string_view kLegLeft = "Body/LegLeft";
inline constexpr std::string_view kLegRight = "Body/LegRight";

inline constexpr std::array<std::string_view, 18> kAllPaths = {
    kArms,      kArmsWeapon, kArmsMagazine, kArmLeft,      kHandLeft,       kGrenade,
    kArmRight,  kHandRight,  kKnife,        kWeaponSlide,  kWeaponMagazine, kBody,
    kUpperBody, kHead,       kBodyArmLeft,  kBodyArmRight, kLegLeft,        kLegRight,
};

// Event functions the character bodies answer (the character's animation-event operations).
inline constexpr std::array<std::string_view, 12> kEventFunctions = {
    "EjectCasing",
    "FillAmmunition",
    "Grenade",
    "SetActiveMagazine",
    "AnimationEndedBolt",
    "AnimationEndedReload",
    "AnimationEndedGrenadeThrow",
    "AnimationEndedMelee",
    "AnimationEndedInspect",
    "AnimationEndedHolster",
    "SetSlideBack",
    "SetActiveKnife",
};

}  // namespace kestrel::engine::rig
