/*
 * Forwards game events to a single sink shared by the whole process, and drops them while none is
 * set. The sink is held as a raw pointer and never deleted here, so it must stay alive until it is
 * replaced or cleared with null.
 */
#include "game/foundation/GameAnalytics.h"

namespace kestrel {

namespace {
IGameAnalyticsSink* sink = nullptr;
}

void GameAnalytics::SetSink(IGameAnalyticsSink* s) {
    sink = s;
}
IGameAnalyticsSink* GameAnalytics::Sink() {
    return sink;
}

void GameAnalytics::LogGameStart(const GameStartReport& report) {
    if (sink) sink->LogGameStart(report);
}

void GameAnalytics::LogBombPlanted() {
    if (sink) sink->LogBombPlanted();
}

void GameAnalytics::LogBombDefused() {
    if (sink) sink->LogBombDefused();
}

void GameAnalytics::LogShopPurchase(const std::string& item) {
    if (sink) sink->LogShopPurchase(item);
}

}  // namespace kestrel
