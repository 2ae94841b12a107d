#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "apps/kestrel-tournament/TournamentPlan.h"
#include "apps/kestrel-tournament/TournamentSummary.h"

namespace kestrel::tournament {

// Plays the planned matches `jobs` at a time, each in its own process, writing one JSON line per
// match to "matches.jsonl" in the out folder as each ends, then "summary.txt" and "summary.png".
// Progress and problems go to `log`. Returns the summary; `error` is set when the tournament
// could not run at all (no out folder, no game binary, a cache that could not be built).
TournamentSummary RunTournament(const TournamentOptions& options, const std::string& kestrel, std::ostream& log,
                                std::string& error);

}  // namespace kestrel::tournament
