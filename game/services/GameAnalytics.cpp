/*
 * Forwards match events to a single sink held in the game context. The sink is looked up at each
 * call, so a newly set one receives the next event, and events logged while none is set are
 * dropped, not queued.
 */
#include "game/services/GameAnalytics.h"

#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {
// Where this game's events go; none drops them.
struct InstalledSink {
    IGameAnalyticsSink* sink = nullptr;
};
// Returns the slot itself by reference, so SetSink can write through it.
IGameAnalyticsSink*& CurrentSink() {
    return GameContext::Get().Part<InstalledSink>().sink;
}
}  // namespace

// The pointer is not owned: the sink must outlive its use here or be cleared with null first.
void GameAnalytics::SetSink(IGameAnalyticsSink* s) {
    CurrentSink() = s;
}
IGameAnalyticsSink* GameAnalytics::Sink() {
    return CurrentSink();
}

void GameAnalytics::LogGameStart(const GameStartReport& report) {
    if (IGameAnalyticsSink* sink = Sink()) sink->LogGameStart(report);
}

void GameAnalytics::LogBombPlanted() {
    if (IGameAnalyticsSink* sink = Sink()) sink->LogBombPlanted();
}

void GameAnalytics::LogBombDefused() {
    if (IGameAnalyticsSink* sink = Sink()) sink->LogBombDefused();
}

void GameAnalytics::LogShopPurchase(const std::string& item) {
    if (IGameAnalyticsSink* sink = Sink()) sink->LogShopPurchase(item);
}

void GameAnalytics::LogDailyStreakComplete(int streak) {
    if (IGameAnalyticsSink* sink = Sink()) sink->LogDailyStreakComplete(streak);
}

void GameAnalytics::LogMenuStatsShare() {
    if (IGameAnalyticsSink* sink = Sink()) sink->LogMenuStatsShare();
}

}  // namespace kestrel
