/*
 * Turns the stored score total into a level plus the score inside it, and moves that split as
 * score comes in. CheckScore rebuilds it from the store, climbing levels without raising events.
 * AddScore works on the in-memory split, does not write the store, and tells listeners. Thresholds
 * are read through the XpManagerHolder singleton, so the holder and its table must be in place
 * before the rebuild. Names, badge indexes and colours follow from the rank number alone.
 */
#include "game/progression/RankManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/Util.h"
#include "game/foundation/listeners/IOnNewRank.h"
#include "game/foundation/listeners/IOnRankScoreChange.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/XpManager.h"
#include "game/progression/XpManagerHolder.h"

namespace kestrel {

namespace {

constexpr const char* kLevelCurve = "level";

const std::array<const char*, 36>& RankNames() {
    static const std::array<const char*, 36> names = {
        "BEGINNER I",   "BEGINNER II",   "BEGINNER III", "BEGINNER IV", "BEGINNER V",  "BEGINNER VI",
        "BEGINNER VII", "BEGINNER VIII", "BEGINNER IX",  "MEDIUM I",    "MEDIUM II",   "MEDIUM III",
        "MEDIUM IV",    "MEDIUM V",      "MEDIUM VI",    "MEDIUM VII",  "MEDIUM VIII", "MEDIUM IX",
        "MASTER I",     "MASTER II",     "MASTER III",   "MASTER IV",   "MASTER V",    "MASTER VI",
        "MASTER VII",   "MASTER VIII",   "MASTER IX",    "PRO I",       "PRO II",      "PRO III",
        "PRO IV",       "PRO V",         "PRO VI",       "PRO VII",     "PRO VIII",    "PRO IX"};
    return names;
}

}  // namespace

const XpManager* RankManager::Table() {
    XpManagerHolder* holder = XpManagerHolder::get();
    const XpManager* table = holder ? holder->xpManager.Get() : nullptr;
    if (!table) engine::LogWarning("no XpManager in the loaded scenes; rank thresholds read as 0");
    return table;
}

float RankManager::Threshold(int32_t rankLevel) {
    if (rankLevel <= 0) return 0;
    const XpManager* table = Table();
    if (!table) return 0;
    // The clamp keeps levels past the end on the last entry, where GetXPValue would otherwise
    // throw.
    return table->GetXPValue(kLevelCurve, std::min(rankLevel, MaxLevel()));
}

int32_t RankManager::MaxLevel() {
    // Looks the table up directly instead of through Table(), so asking for the limit logs no
    // warning. The floor of 1 matches the starting level.
    XpManagerHolder* holder = XpManagerHolder::get();
    const XpManager* table = holder ? holder->xpManager.Get() : nullptr;
    return table ? std::max(1, table->GetLevelCount(kLevelCurve)) : 1;
}

void RankManager::Init() {
    CheckScore();
}

void RankManager::CheckScore() {
    RankManager& rank = Get();
    rank.currentScore = PrefsManager::GetPlayerScore();
    // With thresholds 100, 300, 600 and a total of 350, the level climbs from 1 to 3 and the score
    // inside it becomes 350 - 300 = 50. A total equal to a threshold stays on that level. The
    // search starts at the current level, so it never lowers the rank.
    while (rank.level < MaxLevel() && Threshold(rank.level) < static_cast<float>(rank.currentScore))
        ++rank.level;
    rank.currentScore -= static_cast<int32_t>(Threshold(rank.level - 1));
}

void RankManager::AddScore(int32_t score) {
    // The 6-ms haptic pulse joins here with the platform's vibration service.
    Get().currentScore += score;
    // Runs before the score event so that its listeners read the new level and remainder; on a
    // rank-up the new-rank event therefore comes first.
    CheckLevel();
    Util::Raise<IOnRankScoreChange>([](IOnRankScoreChange& l) { l.OnRankScoreChange(); });
}

void RankManager::CheckLevel() {
    if (Get().level < MaxLevel() && Get().currentScore >= GetScoreToNextLevel()) OnNewLevel();
}

void RankManager::OnNewLevel() {
    RankManager& rank = Get();
    // Must precede the increment, since the size subtracted belongs to the level being left. At
    // level 2 of 100, 300, 600, a score of 250 leaves 250 - 200 = 50 at level 3.
    rank.currentScore -= GetScoreToNextLevel();
    ++rank.level;
    Util::Raise<IOnNewRank>([](IOnNewRank& l) { l.OnNewRank(); });
}

int32_t RankManager::GetCurrentXpValue() {
    return static_cast<int32_t>(Threshold(Get().level));
}

int32_t RankManager::GetPrevLevelXP() {
    return Get().level == 1 ? 0 : static_cast<int32_t>(Threshold(Get().level - 1));
}

int32_t RankManager::GetScoreToNextLevel() {
    return static_cast<int32_t>(Threshold(Get().level) - Threshold(Get().level - 1));
}

float RankManager::GetCurrentRankFill() {
    int32_t size = GetScoreToNextLevel();
    // A zero-size level, from equal thresholds or a missing table, gives an empty bar instead of a
    // division by zero.
    return size == 0 ? 0.f : static_cast<float>(Get().currentScore) / static_cast<float>(size);
}

std::string RankManager::GetRankName(int32_t rankNumber) {
    // Rank 1 and numbers outside the list share the first name, so the index below stays in range.
    if (rankNumber < 2 || rankNumber > 36) return RankNames()[0];
    return RankNames()[rankNumber - 1];
}

std::string RankManager::GetCurrentRankName() {
    return GetRankName(Get().level);
}

int32_t RankManager::GetRankImageIndex(int32_t rankNumber) {
    return (rankNumber - 1) % 9;
}

int32_t RankManager::GetCurrentRankImageIndex() {
    return GetRankImageIndex(Get().level);
}

engine::Color RankManager::GetCurrentRankColor(int32_t rankNumber) {
    // Nine ranks share a colour: rank 9 gives 0 and rank 10 gives 1. Ranks from 37 up fall to the
    // default.
    switch ((rankNumber - 1) / 9) {
        case 0:
            return Colors::white;
        case 1:
            return Colors::blue;
        case 2:
            return Colors::orange;
        case 3:
            return Colors::red;
        default:
            return Colors::green;
    }
}

}  // namespace kestrel
