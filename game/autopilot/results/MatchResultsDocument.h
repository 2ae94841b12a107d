#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/store/Json.h"
#include "game/catalogue/GameMode.h"

namespace kestrel {

// One participant's line of the results.
struct MatchResultsPlayer {
    int actorId = 0;
    std::string nickname;
    std::string team;
    int rankNumber = 1;
    int kills = 0;
    int headshots = 0;
    int deaths = 0;
    int coins = 0;
    int ggLevel = 1;
    int shots = 0;
    int plants = 0;
    int defuses = 0;
};
KESTREL_JSON_RECORD(MatchResultsPlayer, actorId, nickname, team, rankNumber, kills, headshots, deaths, coins,
                    ggLevel, shots, plants, defuses)

// What the command line knows of the match that is not in the results.
struct MatchFacts {
    std::string map;  // map id
    GameMode mode = GameMode::Classic;
    uint32_t seed = 0;
    float gameSeconds = 0;
    bool online = false;
};

// The results of a whole match as a JSON document: map, mode, seed, rounds, both win counts, the
// winner ("CT", "T" or "NULL"; the leader's actor id in the weapon ladder), game seconds, every
// record, the kills by weapon and (classic) the rounds by how they ended; online also "online",
// "ending" and "localActorId". Keys in a fixed order and shortest floats, so one match always
// gives the same bytes.
class MatchResultsDocument {
public:
    // From GameResultsHolder, as the rules left it at the match's end.
    static MatchResultsDocument FromResults(const MatchFacts& facts);

    std::string Text() const;
    // False with a message naming the file when it cannot be written.
    bool WriteTo(const std::filesystem::path& file, std::string& error) const;
    // Writes `text` in place of the file's contents.
    static bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error);

    MatchFacts facts;
    int rounds = 0;
    int ctWins = 0;
    int tWins = 0;
    std::string winnerTeam = "NULL";  // classic
    int winnerActorId = -1;           // weapon ladder
    std::vector<MatchResultsPlayer> players;
    std::map<std::string, int> killsByWeapon;
    std::map<std::string, int> roundEnds;  // classic
    // Online only, after the rest: how the match ended (OnlineMatchEnd) and the local player's
    // actor number (-1 without a record).
    std::string ending;
    int localActorId = -1;
    // Message bytes per game second, sent and received (OnlineMatchEnd).
    double upBytesPerSecond = 0;
    double downBytesPerSecond = 0;
};

}  // namespace kestrel
