#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel::tournament {

// One match of the table: which map (and so which mode), seed and side the autopilot plays.
struct PlannedMatch {
    int index = 0;
    std::string map;
    std::string mode;  // "classic" or "gungame"
    uint32_t seed = 0;
    std::string team;  // "ct" or "t"
};

struct TournamentOptions {
    int matches = 100;
    std::vector<std::string> maps;  // empty: every map of both modes
    uint32_t firstSeed = 1;
    int jobs = 0;  // 0: every core
    std::string outDir;
    std::string kestrel;  // empty: the kestrel beside this program
    bool showHelp = false;
};

// The options, or an error line naming the option that is wrong.
struct ParsedTournament {
    TournamentOptions options;
    std::string error;
};
ParsedTournament ParseTournamentOptions(const std::vector<std::string>& args);
std::string TournamentUsage();

// The table: maps in turn, the seed stepping once every map has been played, and the side
// changing with each step, so every map is seen from both sides as often as the count allows.
std::vector<PlannedMatch> PlanTournament(const TournamentOptions& options);

}  // namespace kestrel::tournament
