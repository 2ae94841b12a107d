/*
 * Passes match results to MatchStatistics::Save; InstallFor makes the instance kept in the game
 * context the recorder, so run it before matches are saved.
 */
#include "game/scenes/StoredMatchStatistics.h"

#include "engine/core/Engine.h"
#include "game/progression/statistics/MatchStatistics.h"

namespace kestrel {

void StoredMatchStatistics::SaveMatch(const PlayerData& player, bool won) {
    MatchStatistics::Save(player, won);
}

void StoredMatchStatistics::InstallFor(engine::Engine& engine) {
    MatchStatisticsRecorder::Install(&GameContext::Of(engine).Part<StoredMatchStatistics>());
}

}  // namespace kestrel
