#pragma once

#include <map>
#include <string>
#include <vector>

#include "apps/kestrel-tournament/MatchProcess.h"

namespace kestrel::tournament {

// Counts over the finished matches of one map (or of all of them).
struct Tally {
    int matches = 0;
    int ctWins = 0;
    int tWins = 0;
    int draws = 0;  // classic matches that ended level
    int rounds = 0;
    double gameSeconds = 0;

    double CtWinRate() const { return matches ? double(ctWins) / matches : 0; }
    double TWinRate() const { return matches ? double(tWins) / matches : 0; }
    double DrawRate() const { return matches ? double(draws) / matches : 0; }
    double MeanSeconds() const { return matches ? gameSeconds / matches : 0; }
};

// What a designer reads after a tournament: who wins where, how long matches last, which weapons
// kill and how rounds end (when the documents carry those counts).
struct TournamentSummary {
    int planned = 0;
    int finished = 0;
    int failed = 0;
    std::vector<std::string> mapOrder;  // as first planned
    std::map<std::string, Tally> maps;
    Tally all;
    std::map<std::string, int> killsByWeapon;
    std::map<std::string, int> roundEnds;
    double cpuSeconds = 0;
    double wallSeconds = 0;  // of the whole tournament, set by the runner

    static TournamentSummary Of(const std::vector<MatchOutcome>& outcomes);

    // The table as text.
    std::string Table() const;
    // Every match counted once, the wins adding up to the matches on every map; else why not.
    bool Consistent(std::string& why) const;
};

}  // namespace kestrel::tournament
