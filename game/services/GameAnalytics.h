#pragma once

#include <string>

#include "game/services/GameStartReport.h"
#include "game/services/IGameAnalyticsSink.h"

namespace kestrel {

// The match's reporting entry point. Records nothing until the analytics events are wired to a
// sink (the game's analytics, or a test fake).
class GameAnalytics {
public:
    static void SetSink(IGameAnalyticsSink* sink);
    static IGameAnalyticsSink* Sink();
    static void LogGameStart(const GameStartReport& report);
    static void LogBombPlanted();
    static void LogBombDefused();
    static void LogShopPurchase(const std::string& item);
    static void LogDailyStreakComplete(int streak);
    static void LogMenuStatsShare();
};

}  // namespace kestrel
