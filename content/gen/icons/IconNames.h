#pragma once
// Resource paths of the generated interface pictures. Load them with PictureLoader::Load.

namespace kestrel::content::icons {

// Weapon pictures: kWeaponsFolder + record id ("images/weapons/pistol1", ".../grenade",
// ".../armor", ".../fullArmor").
inline constexpr const char* kWeaponsFolder = "images/weapons/";

// Control and HUD pictures: white on transparent unless noted, so images tint them.
inline constexpr const char* kFire = "images/icons/fire";
inline constexpr const char* kAim = "images/icons/aim";
inline constexpr const char* kReload = "images/icons/reload";
inline constexpr const char* kJump = "images/icons/jump";
inline constexpr const char* kKnife = "images/icons/knife";
inline constexpr const char* kGrenade = "images/icons/grenade";
inline constexpr const char* kFlip = "images/icons/flip";
inline constexpr const char* kInspect = "images/icons/inspect";
inline constexpr const char* kPickUp = "images/icons/pickup";
inline constexpr const char* kPause = "images/icons/pause";
inline constexpr const char* kShop = "images/icons/shop";
inline constexpr const char* kSkip = "images/icons/skip";
inline constexpr const char* kNext = "images/icons/next";
inline constexpr const char* kBack = "images/icons/back";
inline constexpr const char* kPoseNormal = "images/icons/pose_normal";
inline constexpr const char* kPoseRun = "images/icons/pose_run";
inline constexpr const char* kPoseSit = "images/icons/pose_sit";
inline constexpr const char* kStickBase = "images/icons/stick_base";
inline constexpr const char* kStickKnob = "images/icons/stick_knob";
inline constexpr const char* kPlant = "images/icons/plant";
inline constexpr const char* kDefuse = "images/icons/defuse";
inline constexpr const char* kBomb = "images/icons/bomb";
inline constexpr const char* kHeadshot = "images/icons/headshot";
inline constexpr const char* kCoin = "images/icons/coin";
inline constexpr const char* kHealth = "images/icons/health";
inline constexpr const char* kArmor = "images/icons/armor";
inline constexpr const char* kFullArmor = "images/icons/full_armor";
inline constexpr const char* kClock = "images/icons/clock";
inline constexpr const char* kSettings = "images/icons/settings";
inline constexpr const char* kSocial = "images/icons/social";
inline constexpr const char* kSpray = "images/icons/spray";
inline constexpr const char* kStatistics = "images/icons/statistics";
// The aim mark at the centre of the screen: white lines in a thin dark rim (not tinted).
inline constexpr const char* kCrosshair = "images/icons/crosshair";
// Side-balance marks (full colour).
inline constexpr const char* kMarkCtAlive = "images/icons/mark_ct_alive";
inline constexpr const char* kMarkCtDead = "images/icons/mark_ct_dead";
inline constexpr const char* kMarkTAlive = "images/icons/mark_t_alive";
inline constexpr const char* kMarkTDead = "images/icons/mark_t_dead";
// Standings rows of the weapon ladder (full colour).
inline constexpr const char* kTeamBackCt = "images/icons/team_back_ct";
inline constexpr const char* kTeamBackT = "images/icons/team_back_t";
inline constexpr const char* kLeaderMark = "images/icons/leader_mark";
inline constexpr const char* kPlayerMark = "images/icons/player_mark";
// 9-sliced panels (rounded rectangle, white): a button face and a card.
inline constexpr const char* kRoundedButton = "images/icons/rounded_button";
inline constexpr const char* kRoundedPanel = "images/icons/rounded_panel";
inline constexpr const char* kCircle = "images/icons/circle";
// A shop slot without a weapon.
inline constexpr const char* kEmptySlot = "images/icons/empty_slot";
// Spray cases in full colour, by rarity.
inline constexpr const char* kCaseCommon = "images/icons/case_common";
inline constexpr const char* kCaseRare = "images/icons/case_rare";
inline constexpr const char* kCaseEpic = "images/icons/case_epic";

}  // namespace kestrel::content::icons
