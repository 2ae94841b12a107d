#include "rooms/protocol/KnownNames.h"

#include <array>

namespace kestrel::rooms {
namespace {

constexpr std::array<std::string_view, 27> kNames = {
    // Calls, the sound first: it is most of the reliable traffic.
    "RPC_MakeSound", "RPC_OnDamage", "OnPlayerDeath", "RPC_DropWeapon", "RPC_OnWeaponPickedUp",
    "OnSharedWeaponInfoWithSpraysReceived", "StartGame", "OnGameEnd",
    // The networked body.
    "player_mp",
    // Player properties.
    "plrteam", "plrrdy", "plrrnk", "plrdths", "plrgglvl", "plrkls", "plrded",
    // Room properties.
    "name", "gm", "map", "crtr", "tmr", "ctwc", "twc", "rndend", "rndrmtm", "bmbplntd", "bmbdfsd",
};

}  // namespace

std::optional<std::uint32_t> KnownNameIndex(std::string_view name) {
    for (std::uint32_t i = 0; i < kNames.size(); ++i)
        if (kNames[i].size() == name.size() && kNames[i] == name) return i;
    return std::nullopt;
}

std::string_view KnownName(std::uint32_t index) {
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::size_t KnownNameCount() { return kNames.size(); }

}  // namespace kestrel::rooms
