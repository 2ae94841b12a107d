/*
 * Builds the default tables that bound what members may write and call: one for room properties,
 * one for player properties and one for raised calls. WritePolicy's member initialisers run these
 * functions, so each default-constructed policy holds its own copies, which can be edited without
 * touching another. The rows only select rules; the enums in the header describe what each rule
 * demands.
 */
#include "rooms/server/WritePolicy.h"

namespace kestrel::rooms {

// A row that stops after its writer keeps KeyRule's defaults, any kind of value and no range. The
// last two numbers of a ranged row are its bounds: 0..2 for "bmbplntd" spans plantA 0, plantB 1
// and plantNone 2 in GameValues, so those must change together.
std::vector<KeyRule> WritePolicy::DefaultRoomKeys() {
    return {
        {"name", KeyWriters::CreationOnly},
        {"gm", KeyWriters::CreationOnly},
        {"map", KeyWriters::CreationOnly},
        {"crtr", KeyWriters::CreationOnly},
        {"tmr", KeyWriters::MasterOnly, ValueKind::Int32, true, 0, 30},
        {"ctwc", KeyWriters::WinCount, ValueKind::Int32, true, 0, 8},
        {"twc", KeyWriters::WinCount, ValueKind::Int32, true, 0, 8},
        {"rndend", KeyWriters::MasterOnly, ValueKind::Bool},
        {"rndrmtm", KeyWriters::MasterOnly, ValueKind::Int32, true, -10, 120},
        {"bmbplntd", KeyWriters::BombPlant, ValueKind::Int32, true, 0, 2},
        {"bmbdfsd", KeyWriters::BombDefuse, ValueKind::Bool},
    };
}

// "plrrnk" has a kind but no range, so its row accepts any Int32. The ceiling of 16 for "plrgglvl"
// meets the rule of kills / 3 + 1 at 45 kills.
std::vector<KeyRule> WritePolicy::DefaultPlayerKeys() {
    return {
        {"plrteam", KeyWriters::OwnerOnly, ValueKind::Int32, true, 0, 2},
        {"plrrdy", KeyWriters::OwnerOnly, ValueKind::Bool},
        {"plrrnk", KeyWriters::OwnerOnly, ValueKind::Int32},
        {"plrdths", KeyWriters::OwnerOnly, ValueKind::Int32, true, 0, 1000000},
        {"plrgglvl", KeyWriters::GunGameLevel, ValueKind::Int32, true, 1, 16},
        {"plrkls", KeyWriters::KillCount, ValueKind::Int32, true, 0, 1000000},
        {"plrded", KeyWriters::DeathFlag, ValueKind::Bool},
    };
}

std::vector<CallRule> WritePolicy::DefaultCalls() {
    using T = ValueType;
    // Types are listed in call order and {} means no arguments, so a changed method signature
    // needs its row changed too.
    return {
        {"StartGame", CallCheck::MasterOnly, {}},
        {"OnGameEnd", CallCheck::MasterOnly, {}},
        {"OnPlayerDeath", CallCheck::DeathReport, {T::Int32, T::Int32, T::Bool}},
        {"RPC_OnDamage", CallCheck::Damage, {T::Int32, T::Int32, T::Bool}},
        {"RPC_MakeSound", CallCheck::None, {T::String, T::Vec3, T::Float}},
        {"RPC_DropWeapon", CallCheck::OwnerOnly, {T::String, T::String, T::Vec3}},
        {"RPC_OnWeaponPickedUp", CallCheck::OwnerOnly, {T::String}},
        {"OnSharedWeaponInfoWithSpraysReceived", CallCheck::SprayShare, {T::Int32, T::String}},
    };
}

const char* KeyWritersName(KeyWriters writers) {
    switch (writers) {
        case KeyWriters::Anyone: return "anyone";
        case KeyWriters::CreationOnly: return "creation";
        case KeyWriters::MasterOnly: return "master";
        case KeyWriters::WinCount: return "wins";
        case KeyWriters::BombPlant: return "plant";
        case KeyWriters::BombDefuse: return "defuse";
        case KeyWriters::OwnerOnly: return "owner";
        case KeyWriters::GunGameLevel: return "level";
        case KeyWriters::KillCount: return "kills";
        case KeyWriters::DeathFlag: return "dead";
    }
    // Reached only by a value outside the enumerators, since the switch has no default label.
    return "anyone";
}

const char* CallCheckName(CallCheck check) {
    switch (check) {
        case CallCheck::None: return "none";
        case CallCheck::MasterOnly: return "master";
        case CallCheck::DeathReport: return "death";
        case CallCheck::Damage: return "damage";
        case CallCheck::OwnerOnly: return "owner";
        case CallCheck::SprayShare: return "spray";
    }
    return "none";
}

}  // namespace kestrel::rooms
