#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/catalogue/Team.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

// Where one side of an online classic round stands.
struct SideStanding {
    bool anyAliveInRoom = false;  // a player of the side not dead and still in the room
    bool anyInRoom = false;       // a player of the side still in the room
};

// What the master's round-end check reads.
struct RoundStanding {
    int remainingTime = 120;
    bool bombPlanted = false;
    bool bombDefused = false;
    SideStanding ct;
    SideStanding t;
};

// The online classic round-end decision, in its fixed order.
struct RoundEndRules {
    // Eliminations and departures count only once the round has run this far.
    static constexpr int kEliminationBelow = 110;

    // The round's winner as things stand, or none while it goes on: a side out (CT out, or T out
    // with no bomb; both out gives CT), the defuse, the time-out (T with a bomb, else CT), a side
    // gone from the room.
    static std::optional<Team> DecideWinner(const RoundStanding& standing);

    static SideStanding StandingOf(const std::vector<std::shared_ptr<PlayerData>>& records, Team team);
    // No record of the side is still in the room (none at all counts).
    static bool NoneInRoom(const std::vector<std::shared_ptr<PlayerData>>& records, Team team);
};

}  // namespace kestrel
