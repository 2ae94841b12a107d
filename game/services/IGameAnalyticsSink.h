#pragma once

#include <string>

#include "game/services/GameStartReport.h"

namespace kestrel {

// Receives the match events that `GameAnalytics` forwards.
class IGameAnalyticsSink {
public:
    virtual ~IGameAnalyticsSink() = default;
    virtual void LogGameStart(const GameStartReport& report) = 0;
    // "Game/Bomb planted" and "Game/Bomb defused", with the match's mode, map and online flag.
    virtual void LogBombPlanted() {}
    virtual void LogBombDefused() {}
    // A purchase in the in-match shop, with the parameter "Item" = the item's display name. The
    // game names no event for it, so a sink may keep it but has nothing to send.
    virtual void LogShopPurchase(const std::string& item) {}
    // A day of the daily streak completed; the streak does not count that day yet.
    virtual void LogDailyStreakComplete(int streak) {}
    // The statistics screen was shared.
    virtual void LogMenuStatsShare() {}
};

}  // namespace kestrel
