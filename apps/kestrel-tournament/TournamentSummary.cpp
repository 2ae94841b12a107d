/*
 * Adds match outcomes up into tallies, prints them as a text table and checks that the totals
 * agree. Of is the one place that counts: it decides the winning side of each results document
 * once, then feeds the same side to the map's tally and to the overall one. Table and Consistent
 * only read those fields. Failed matches add to `planned`, `failed` and the processor time but to
 * no tally.
 */
#include "apps/kestrel-tournament/TournamentSummary.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace kestrel::tournament {

namespace {

using engine::Json;

// The values go through C varargs, so strings must be passed as c_str(). Text beyond 255
// characters is cut off.
std::string Format(const char* pattern, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

// "CT", "T" or "" (level): classic names the side, gun game the leader, whose side we look up.
std::string WinningSide(const Json& doc) {
    const Json& winner = doc["winner"];
    if (winner.is_string()) {
        std::string side = winner.get<std::string>();
        return side == "CT" || side == "T" ? side : "";
    }
    if (!winner.is_number_integer() || !doc.contains("players")) return "";
    // With winner 7 and players 3 on "CT" and 7 on "T" the result is "T". An id that matches no
    // player falls through to "", which is counted as a draw.
    for (const Json& p : doc["players"])
        if (p.value("actorId", -2) == winner.get<int>()) return p.value("team", "");
    return "";
}

// `side` should be "CT", "T" or empty. Any other text would raise `matches` without raising a
// result, and Consistent would then return false.
void Count(Tally& t, const Json& doc, const std::string& side) {
    t.matches += 1;
    t.ctWins += side == "CT";
    t.tWins += side == "T";
    t.draws += side.empty();
    t.rounds += doc.value("rounds", 0);
    t.gameSeconds += doc.value("gameSeconds", 0.0);
}

void AddCounts(std::map<std::string, int>& into, const Json& doc, const char* key) {
    if (!doc.contains(key) || !doc[key].is_object()) return;
    for (const auto& [name, n] : doc[key].items())
        if (n.is_number_integer()) into[name] += n.get<int>();
}

}  // namespace

TournamentSummary TournamentSummary::Of(const std::vector<MatchOutcome>& outcomes) {
    TournamentSummary s;
    std::set<int> seen;
    for (const MatchOutcome& o : outcomes) {
        if (!seen.insert(o.match.index).second) continue;  // a match is counted once
        s.planned += 1;
        s.cpuSeconds += o.cpuSeconds;
        // The map is noted before the failure check, so a map with only failed matches still has
        // its place in the table.
        if (std::find(s.mapOrder.begin(), s.mapOrder.end(), o.match.map) == s.mapOrder.end())
            s.mapOrder.push_back(o.match.map);
        // A document that parsed but is not a JSON object counts as failed too, as the counters
        // below read it by key.
        if (!o.document || !o.document->is_object()) {
            s.failed += 1;
            continue;
        }
        s.finished += 1;
        const std::string side = WinningSide(*o.document);
        Count(s.maps[o.match.map], *o.document, side);
        Count(s.all, *o.document, side);
        AddCounts(s.killsByWeapon, *o.document, "killsByWeapon");
        AddCounts(s.roundEnds, *o.document, "roundEnds");
    }
    return s;
}

std::string TournamentSummary::Table() const {
    std::string out = Format("%-16s %7s %7s %7s %7s %7s %9s\n", "map", "matches", "CT win", "T win", "level",
                             "rounds", "mean s");
    auto row = [&](const std::string& name, const Tally& t) {
        out += Format("%-16s %7d %6.1f%% %6.1f%% %6.1f%% %7d %9.1f\n", name.c_str(), t.matches, 100 * t.CtWinRate(),
                      100 * t.TWinRate(), 100 * t.DrawRate(), t.rounds, t.MeanSeconds());
    };
    for (const std::string& map : mapOrder) {
        auto it = maps.find(map);
        row(map, it == maps.end() ? Tally{} : it->second);
    }
    row("all", all);
    out += Format("\n%d matches planned, %d finished, %d failed\n", planned, finished, failed);
    auto counts = [&](const char* title, const std::map<std::string, int>& by) {
        if (by.empty()) return;
        std::vector<std::pair<std::string, int>> sorted(by.begin(), by.end());
        // The pairs come out of the map sorted by name, and the stable sort keeps that order among
        // equal counts, so the same data prints the same list.
        std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.second > b.second; });
        out += Format("\n%s\n", title);
        for (const auto& [name, n] : sorted) out += Format("  %-22s %7d\n", name.c_str(), n);
    };
    counts("kills by weapon", killsByWeapon);
    counts("rounds by how they ended", roundEnds);
    // The rate uses processor time, not wall time, so it does not depend on the number of jobs
    // directly: 100 matches in 1800 processor seconds give 100 * 3600 / 1800 = 200 per core-hour.
    if (wallSeconds > 0)
        out += Format("\n%.1f s of wall time, %.1f s of processor time, %.0f matches per core-hour\n", wallSeconds,
                      cpuSeconds, cpuSeconds > 0 ? planned * 3600.0 / cpuSeconds : 0.0);
    return out;
}

bool TournamentSummary::Consistent(std::string& why) const {
    if (finished + failed != planned) {
        why = Format("%d finished and %d failed of %d planned", finished, failed, planned);
        return false;
    }
    int sum = 0;
    for (const auto& [map, t] : maps) {
        sum += t.matches;
        if (t.ctWins + t.tWins + t.draws != t.matches) {
            why = map + ": the wins and levels do not add up to the matches";
            return false;
        }
    }
    // The per-map tallies and `all` are counted separately, so both are compared with `finished`.
    if (sum != finished || all.matches != finished ||
        all.ctWins + all.tWins + all.draws != all.matches) {
        why = Format("the maps count %d matches, %d finished", sum, finished);
        return false;
    }
    int ended = 0;
    for (const auto& [how, n] : roundEnds) ended += n;
    // Documents need not carry round ends, so an empty map skips the check. Otherwise the reasons
    // must add up to the rounds played: 40 and 25 ends need all.rounds to be 65.
    if (!roundEnds.empty() && ended != all.rounds) {
        why = Format("%d rounds ended, %d played", ended, all.rounds);
        return false;
    }
    return true;
}

}  // namespace kestrel::tournament
