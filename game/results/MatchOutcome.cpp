/*
 * Works out the local player's win, rank score and coins from the records in GameResultsHolder and
 * the mode in GameInfo. It stores no result, so each call reflects what those two hold at that
 * moment, and IsWon, RankScore and CoinsReward each have a fallback for a match that left no
 * record of the player.
 */
#include "game/results/MatchOutcome.h"

#include <algorithm>

#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/match/GameResultsHolder.h"

namespace kestrel {

const PlayerData* MatchOutcome::Me() {
    return GameResultsHolder::Get().myPlayerData.get();
}

bool MatchOutcome::IsWon() {
    const PlayerData* me = Me();
    if (GameInfo::Get().gameMode == GameMode::Classic) {
        Team myTeam = me ? me->team : GameInfo::Get().playerTeam;
        return GameResultsHolder::GetWinnerTeam() == myTeam;
    }
    if (!me) return false;
    // Starting from the player's own score means an empty list counts as a win.
    int top = me->CalculateScore();
    for (const auto& record : GameResultsHolder::Get().playersDatas)
        if (record) top = std::max(top, record->CalculateScore());
    return me->CalculateScore() == top;
}

int32_t MatchOutcome::RankScore() {
    const PlayerData* me = Me();
    int32_t perKill = GameInfo::Get().gameMode == GameMode::Classic ? kClassicKillScore : kGunGameKillScore;
    int32_t score = me ? me->kills * perKill : kScoreWithoutRecord;
    // With 7 gun game kills: 7 x 20 = 140, times 1.5 = 210. Without a record: 1700 becomes 2550.
    return static_cast<int32_t>(static_cast<float>(score) * kScoreMultiplier);
}

int32_t MatchOutcome::CoinsReward(bool won) {
    const PlayerData* me = Me();
    // 5 kills with 2 headshots pay 700, or 1700 with a win.
    int32_t reward = me ? (me->kills + me->headshots) * kCoinsPerKill : 0;
    return won ? reward + kWinBonus : reward;
}

}  // namespace kestrel
