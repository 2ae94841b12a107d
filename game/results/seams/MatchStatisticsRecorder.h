#pragma once

#include "game/foundation/GameContext.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

// Writes a finished match into the player's statistics (which also advance the daily tasks); the
// statistics install the one recorder. It may throw: the reward panel catches and logs it.
class MatchStatisticsRecorder {
public:
    virtual ~MatchStatisticsRecorder() = default;

    // The local player's counters of the match, its outcome, and GameInfo's map, mode and online
    // flag.
    virtual void SaveMatch(const PlayerData& player, bool won) = 0;

    static void Install(MatchStatisticsRecorder* recorder) { Slot().installed = recorder; }
    static MatchStatisticsRecorder* Installed() { return Slot().installed; }

private:
    struct Holder {
        MatchStatisticsRecorder* installed = nullptr;
    };
    static Holder& Slot() { return GameContext::Get().Part<Holder>(); }
};

}  // namespace kestrel
