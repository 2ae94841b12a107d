#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "apps/kestrel-tournament/TournamentPlan.h"
#include "engine/store/Json.h"

namespace kestrel::tournament {

// What became of one planned match.
struct MatchOutcome {
    PlannedMatch match;
    int exitCode = -1;  // -1: it did not start or died by a signal
    double cpuSeconds = 0;
    double wallSeconds = 0;
    std::optional<engine::Json> document;  // the match's results document
    std::string error;                     // why there is no document

    // One line of matches.jsonl.
    std::string JsonLine() const;
};

// Plays one match in a process of its own (the game keeps a store, a log and a navigation cache
// in its data folder, and a process is a game that cannot share anything by mistake). The data
// folder is `work`; its navigation cache is linked to `navCache`, shared by every match.
MatchOutcome PlayMatch(const std::string& kestrel, const PlannedMatch& match, const std::filesystem::path& work,
                       const std::filesystem::path& navCache);

// Runs `kestrel --check-content` once with its cache in `navCache`, which builds every map's
// navigation mesh; false with a line when it failed.
bool WarmNavigationCache(const std::string& kestrel, const std::filesystem::path& navCacheParent,
                         std::string& error);

}  // namespace kestrel::tournament
