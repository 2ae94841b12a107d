/*
 * Picks a round's winner from plain values: StandingOf reduces the records to two flags per side,
 * and the first matching rule in DecideWinner decides.
 */
#include "game/multiplayer/rules/RoundEndRules.h"

namespace kestrel {

std::optional<Team> RoundEndRules::DecideWinner(const RoundStanding& s) {
    const bool counting = s.remainingTime < kEliminationBelow;
    const bool ctOut = counting && !s.ct.anyAliveInRoom;
    const bool tOut = counting && !s.t.anyAliveInRoom;
    // T out with the bomb planted falls through, leaving the defuse or the clock to decide.
    if (ctOut || (tOut && !s.bombPlanted)) return tOut ? Team::CT : Team::T;
    if (s.bombDefused) return Team::CT;
    if (s.remainingTime <= 0) return s.bombPlanted ? Team::T : Team::CT;
    const bool ctLeft = counting && !s.ct.anyInRoom;
    const bool tLeft = counting && !s.t.anyInRoom;
    // A side with nobody in the room has nobody alive either, so by StandingOf's flags only T gone
    // with the bomb planted gets this far.
    if (ctLeft || tLeft) return tLeft ? Team::CT : Team::T;
    return std::nullopt;
}

SideStanding RoundEndRules::StandingOf(const std::vector<std::shared_ptr<PlayerData>>& records, Team team) {
    SideStanding standing;
    for (const auto& record : records) {
        if (!record || record->team != team || record->isLeftRoom) continue;
        standing.anyInRoom = true;
        if (!record->dead) standing.anyAliveInRoom = true;
    }
    return standing;
}

bool RoundEndRules::NoneInRoom(const std::vector<std::shared_ptr<PlayerData>>& records, Team team) {
    return !StandingOf(records, team).anyInRoom;
}

}  // namespace kestrel
