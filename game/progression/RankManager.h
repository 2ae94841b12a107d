#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

class XpManager;

// The split of the stored rank score total into a level and the score inside it, with the rank's
// name, badge and colour. Thresholds come from the "level" curve of the scene's XP table
// (T(L) = XPValueList[L - 1], T(0) = 0). The level never passes the table's last entry: at the
// last level further score only fills the bar beyond 1.
class RankManager {
public:
    // This game's RankManager.
    static RankManager& Get() { return GameContext::Get().Part<RankManager>(); }
    int32_t currentScore = 0;
    int32_t level = 1;

    static void Init();
    // Level = the smallest L >= the current level with T(L) >= the stored total.
    static void CheckScore();
    // Score added on the results screen; at most one rank per call.
    static void AddScore(int32_t score);
    static void CheckLevel();
    static void OnNewLevel();

    static int32_t GetCurrentXpValue();
    static int32_t GetPrevLevelXP();
    static int32_t GetScoreToNextLevel();
    static float GetCurrentRankFill();
    static int32_t GetCurrentRankNumber() { return Get().level; }
    static int32_t GetCurrentScore() { return Get().currentScore; }
    static std::string GetCurrentRankName();
    static std::string GetRankName(int32_t rankNumber);
    static int32_t GetCurrentRankImageIndex();
    static int32_t GetRankImageIndex(int32_t rankNumber);
    static engine::Color GetCurrentRankColor(int32_t rankNumber);

    // T(L) of the "level" curve; 0 for L <= 0.
    static float Threshold(int32_t rankLevel);
    // The table's last level (1 when no table is loaded).
    static int32_t MaxLevel();

private:
    static const XpManager* Table();
};

}  // namespace kestrel
