/*
 * Copies the figures of a finished match out of the shared results holders, then turns the copy
 * into JSON text and a file. FromResults has to run while the holders still contain that match;
 * Text and WriteTo use only the copy. The mode and the online flag in facts decide both which
 * fields are filled and which are written, so a new field for one mode needs the same condition in
 * both places.
 */
#include "game/autopilot/results/MatchResultsDocument.h"

#include <cmath>
#include <fstream>

#include "game/catalogue/GameModesManager.h"
#include "game/catalogue/Team.h"
#include "game/match/GameResultsHolder.h"
#include "game/multiplayer/scene/OnlineMatchEnd.h"

namespace kestrel {

namespace {

// Tenths of a second: the document stays readable and the same match gives the same text.
float Tenths(float seconds) {
    // 12.34 becomes 123.4, rounds to 123 and comes back as 12.3.
    return std::round(seconds * 10.f) / 10.f;
}

}  // namespace

MatchResultsDocument MatchResultsDocument::FromResults(const MatchFacts& facts) {
    MatchResultsDocument doc;
    doc.facts = facts;
    doc.facts.gameSeconds = Tenths(facts.gameSeconds);
    // Only a level above 0 can lead, so without such a record winnerActorId stays -1.
    int bestLevel = 0;
    for (const auto& record : GameResultsHolder::Get().playersDatas) {
        // Empty slots are left out, so a position in players need not match the one in
        // playersDatas.
        if (!record) continue;
        doc.players.push_back({record->actorId, record->nickname, std::string(ToString(record->team)),
                               record->rankNumber, record->kills, record->headshots, record->deaths,
                               record->coins, record->ggLevel, record->shots, record->plants,
                               record->defuses});
        // The standings put the leader first; the first of the highest level wins a tie.
        if (record->ggLevel > bestLevel) {
            bestLevel = record->ggLevel;
            doc.winnerActorId = record->actorId;
        }
    }
    doc.killsByWeapon = GameResultsHolder::Get().killsByWeapon;
    if (facts.mode == GameMode::Classic) {
        doc.roundEnds = GameResultsHolder::Get().roundEnds;
        // The win counts belong to classic matches only.
        doc.ctWins = GameResultsHolder::Get().blueWinsCount;
        doc.tWins = GameResultsHolder::Get().redWinsCount;
        // Wins of 7 and 4 give 11 rounds; outside classic all three numbers stay 0 and are still
        // written.
        doc.rounds = doc.ctWins + doc.tWins;
        doc.winnerTeam = std::string(ToString(GameResultsHolder::GetWinnerTeam()));
    }
    if (facts.online) {
        doc.ending = OnlineMatchEnd::Get().ending;
        const auto& mine = GameResultsHolder::Get().myPlayerData;
        doc.localActorId = mine ? mine->actorId : -1;
        doc.upBytesPerSecond = OnlineMatchEnd::Get().upBytesPerSecond;
        doc.downBytesPerSecond = OnlineMatchEnd::Get().downBytesPerSecond;
    }
    return doc;
}

std::string MatchResultsDocument::Text() const {
    using engine::Json;
    Json json = Json::object();
    json["map"] = facts.map;
    json["mode"] = GameModesManager::GetModeId(facts.mode);
    json["seed"] = facts.seed;
    json["rounds"] = rounds;
    json["ctWins"] = ctWins;
    json["tWins"] = tWins;
    // The type of "winner" depends on the mode: text in classic, a number otherwise. A reader has
    // to look at "mode" first.
    if (facts.mode == GameMode::Classic)
        json["winner"] = winnerTeam;
    else
        json["winner"] = winnerActorId;
    json["gameSeconds"] = engine::ToJsonValue(facts.gameSeconds);
    json["players"] = engine::ToJsonValue(players);
    // std::map iterates in key order, so the order of the entries does not depend on who scored
    // first. An empty map still gives an empty object.
    auto counts = [](const std::map<std::string, int>& by) {
        engine::Json object = engine::Json::object();
        for (const auto& [key, n] : by) object[key] = n;
        return object;
    };
    json["killsByWeapon"] = counts(killsByWeapon);
    if (facts.mode == GameMode::Classic) json["roundEnds"] = counts(roundEnds);
    if (facts.online) {
        json["online"] = true;
        json["ending"] = ending;
        json["localActorId"] = localActorId;
        engine::Json traffic = engine::Json::object();
        // Traffic is written in whole bytes: 1234.56 becomes 1235.
        traffic["upBytesPerSecond"] = engine::ToJsonValue(std::round(upBytesPerSecond));
        traffic["downBytesPerSecond"] = engine::ToJsonValue(std::round(downBytesPerSecond));
        json["traffic"] = traffic;
    }
    // MatchResultsRecorder::Text removes exactly one trailing character when it builds an array,
    // so this newline has to stay the last one.
    return engine::json_detail::Dump(json, false) + "\n";
}

bool MatchResultsDocument::WriteTo(const std::filesystem::path& file, std::string& error) const {
    return WriteText(file, Text(), error);
}

bool MatchResultsDocument::WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // Binary mode keeps the newline a single byte on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Flushing brings a failed write to light before the check below; left to the destructor, it
    // would go unreported.
    if (out) out.flush();
    if (!out) {
        error = "cannot write the results file " + file.string();
        return false;
    }
    return true;
}

}  // namespace kestrel
