/*
 * Checks the round-end decision on plain values, without an engine or a room. The first test feeds
 * hand-made standings of both sides to the decision; the second shows how such a standing is drawn
 * from player records.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/multiplayer/rules/RoundEndRules.h"

namespace kestrel {
namespace {

// The first flag says someone is alive in the room, the second that someone is in the room at all.
constexpr SideStanding kAlive{true, true};
constexpr SideStanding kDead{false, true};
constexpr SideStanding kGone{false, false};

// The standing lists seconds left, bomb planted, bomb defused, then CT and T. An empty winner
// means the round goes on.
struct DecisionCase {
    const char* name;
    RoundStanding standing;
    std::optional<Team> winner;
};

TEST(RoundEndRulesTest, DecidesInTheirOrder) {
    // Neighbouring rows pin the precedence. With T dead, 110 seconds left decides nothing and 109
    // gives CT the round. After a plant T's death no longer ends it, but T leaving the room does.
    // CT all dead outranks a defuse, yet both sides dead goes to CT.
    const DecisionCase cases[] = {
        {"T all dead in the first ten seconds", {115, false, false, kAlive, kDead}, std::nullopt},
        {"CT all gone in the first ten seconds", {111, false, false, kGone, kAlive}, std::nullopt},
        {"110 left is still the first ten seconds", {110, false, false, kAlive, kDead}, std::nullopt},
        {"T all dead once below 110", {109, false, false, kAlive, kDead}, Team::CT},
        {"CT all dead", {80, false, false, kDead, kAlive}, Team::T},
        {"both sides dead", {80, false, false, kDead, kDead}, Team::CT},
        {"both sides dead with the bomb planted", {30, true, false, kDead, kDead}, Team::CT},
        {"T all dead after the plant", {30, true, false, kAlive, kDead}, std::nullopt},
        {"CT all dead after the plant", {30, true, false, kDead, kAlive}, Team::T},
        {"the defuse", {20, true, true, kAlive, kAlive}, Team::CT},
        {"CT all dead as the defuse lands", {20, true, true, kDead, kAlive}, Team::T},
        {"time out without a bomb", {0, false, false, kAlive, kAlive}, Team::CT},
        {"time out with the bomb", {0, true, false, kAlive, kAlive}, Team::T},
        {"a clock past zero", {-1, false, false, kAlive, kAlive}, Team::CT},
        {"T gone from the room after planting", {50, true, false, kAlive, kGone}, Team::CT},
        {"the round goes on", {60, false, false, kAlive, kAlive}, std::nullopt},
        {"the bomb ticking with both sides alive", {10, true, false, kAlive, kAlive}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundEndRules::DecideWinner(c.standing), c.winner);
    }
}

TEST(RoundEndRulesTest, ASideStandsOnlyByPlayersStillInTheRoom) {
    // The records share one name and actor id, as only team, dead and left matter here.
    auto record = [](Team team, bool dead, bool left) {
        auto r = std::make_shared<PlayerData>("p", team, 1);
        r->dead = dead;
        r->isLeftRoom = left;
        return r;
    };
    // An alive player who left counts for nothing; a dead one still in the room keeps the side present.
    const std::vector<std::shared_ptr<PlayerData>> records = {
        record(Team::CT, false, true), record(Team::CT, true, false), record(Team::T, false, false)};
    // CT has one player alive but gone and one dead but present: nobody alive in the room, yet the
    // side is present.
    const SideStanding ct = RoundEndRules::StandingOf(records, Team::CT);
    EXPECT_FALSE(ct.anyAliveInRoom);
    EXPECT_TRUE(ct.anyInRoom);
    const SideStanding t = RoundEndRules::StandingOf(records, Team::T);
    EXPECT_TRUE(t.anyAliveInRoom);
    EXPECT_FALSE(RoundEndRules::NoneInRoom(records, Team::CT));
    // With only the departed player the side counts as absent, and so does a side with no records.
    EXPECT_TRUE(RoundEndRules::NoneInRoom({records[0]}, Team::CT));
    EXPECT_TRUE(RoundEndRules::NoneInRoom({}, Team::T));
}

}  // namespace
}  // namespace kestrel
