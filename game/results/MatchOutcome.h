#pragma once

#include <cstdint>

namespace kestrel {

struct PlayerData;

// What the last match (GameResultsHolder, GameInfo) is worth to the local player.
class MatchOutcome {
public:
    static constexpr int32_t kClassicKillScore = 50;
    static constexpr int32_t kGunGameKillScore = 20;
    // The rank score of a results scene reached without a record of the player.
    static constexpr int32_t kScoreWithoutRecord = 1700;
    static constexpr float kScoreMultiplier = 1.5f;
    static constexpr int32_t kCoinsPerKill = 100;
    static constexpr int32_t kWinBonus = 1000;

    // The local player's record; none when the match left none.
    static const PlayerData* Me();
    // Classic: the player's side won more rounds (a tie loses for both). Gun game: the player's
    // score equals the top score (a shared top wins for all who share it).
    static bool IsWon();
    // Kills x 50 (classic) or x 20 (gun game), times 1.5, truncated.
    static int32_t RankScore();
    // (Kills + headshots) x 100, and 1000 more for a win.
    static int32_t CoinsReward(bool won);
};

}  // namespace kestrel
