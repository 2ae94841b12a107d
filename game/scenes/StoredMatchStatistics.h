#pragma once

#include "game/results/seams/MatchStatisticsRecorder.h"

namespace kestrel::engine {
class Engine;
}

namespace kestrel {

// The reward panel's statistics write, into the player's stored statistics.
class StoredMatchStatistics : public MatchStatisticsRecorder {
public:
    void SaveMatch(const PlayerData& player, bool won) override;
    // Installs this game's recorder (kept in the game context).
    static void InstallFor(engine::Engine& engine);
};

}  // namespace kestrel
