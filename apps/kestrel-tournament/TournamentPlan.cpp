/*
 * Turns the command line into TournamentOptions and those options into the list of matches to
 * play. ParseTournamentOptions stops at the first bad argument and reports it through `error`, so
 * the options are only meaningful when that string is empty. PlanTournament is a plain calculation
 * from options and map catalogue: the same input gives the same plan, and a match can be found
 * again by its index.
 */
#include "apps/kestrel-tournament/TournamentPlan.h"

#include <charconv>
#include <sstream>

#include "game/catalogue/GameModesManager.h"
#include "game/catalogue/MapsManager.h"

namespace kestrel::tournament {

namespace {

// The whole string must be a number: "12x" stops early and is refused, and so is a value too large
// for long long. from_chars accepts neither leading spaces nor a plus sign.
bool ParseNumber(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool IsPlayableMap(const std::string& id) {
    for (Map m : MapsManager::GetAllMapsToPlay())
        if (MapsManager::GetMapId(m) == id) return true;
    return false;
}

std::vector<std::string> AllMaps() {
    std::vector<std::string> ids;
    for (Map m : MapsManager::GetAllMapsToPlay()) ids.push_back(MapsManager::GetMapId(m));
    return ids;
}

}  // namespace

std::string TournamentUsage() {
    return R"(usage: kestrel-tournament --out DIR [options]
  --out DIR          where matches.jsonl, summary.txt and summary.png are written
  --matches M        matches to play, 1 to 100000 (default 100)
  --maps A,B,...     the maps played in turn (default: every map of both modes)
  --seed N           the first seed (default 1); it steps once every map has been played
  --jobs J           matches played at once (default: every core)
  --kestrel PATH     the game binary (default: kestrel beside this program)
)";
}

ParsedTournament ParseTournamentOptions(const std::vector<std::string>& args) {
    ParsedTournament parsed;
    TournamentOptions& o = parsed.options;
    auto fail = [&](std::string why) {
        parsed.error = std::move(why);
        return parsed;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` onto the option's value, so the loop does not read that value as an option. A
        // missing value and an empty one both count as failure.
        auto next = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return !out.empty();
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after a help request, so a wrong option later on the line is still
            // reported as an error.
            o.showHelp = true;
        } else if (a == "--out") {
            if (!next(o.outDir)) return fail("--out needs a folder");
        } else if (a == "--kestrel") {
            if (!next(o.kestrel)) return fail("--kestrel needs the game binary");
        } else if (a == "--matches") {
            // The range is checked while `n` is still a long long, before the cast to int could
            // cut it.
            if (!next(v) || !ParseNumber(v, n) || n < 1 || n > 100000) return fail("--matches needs a number from 1 to 100000");
            o.matches = int(n);
        } else if (a == "--jobs") {
            if (!next(v) || !ParseNumber(v, n) || n < 1 || n > 1024) return fail("--jobs needs a number from 1 to 1024");
            o.jobs = int(n);
        } else if (a == "--seed") {
            if (!next(v) || !ParseNumber(v, n) || n < 0 || n > 0xffffffffLL) return fail("--seed needs a number from 0 to 4294967295");
            o.firstSeed = uint32_t(n);
        } else if (a == "--maps") {
            if (!next(v)) return fail("--maps needs map ids");
            std::stringstream list(v);
            // A repeated id is kept and takes another turn in each round, and a second --maps adds
            // to the first. A trailing comma adds nothing, as getline finds no further text.
            for (std::string id; std::getline(list, id, ',');) {
                if (!IsPlayableMap(id)) return fail("unknown map \"" + id + "\" in --maps");
                o.maps.push_back(id);
            }
            if (o.maps.empty()) return fail("--maps needs map ids");
        } else {
            return fail("unknown option " + a);
        }
    }
    if (!o.showHelp && o.outDir.empty()) return fail("--out is needed");
    return parsed;
}

std::vector<PlannedMatch> PlanTournament(const TournamentOptions& options) {
    const std::vector<std::string> maps = options.maps.empty() ? AllMaps() : options.maps;
    std::vector<PlannedMatch> plan;
    for (int i = 0; i < options.matches; ++i) {
        // A round is one pass over the maps. With 3 maps and first seed 1, match 4 is in round 1
        // and plays maps[1] with seed 2 as "t"; match 7 is in round 2 and plays maps[1] with seed
        // 3 as "ct".
        const int round = i / int(maps.size());
        PlannedMatch m;
        m.index = i;
        m.map = maps[size_t(i) % maps.size()];
        m.mode = GameModesManager::GetModeId(MapsManager::GetMapGameMode(MapsManager::GetMapById(m.map)));
        // Unsigned addition wraps, so a first seed of 4294967295 is followed by 0.
        m.seed = options.firstSeed + uint32_t(round);
        m.team = round % 2 == 0 ? "ct" : "t";
        plan.push_back(m);
    }
    return plan;
}

}  // namespace kestrel::tournament
