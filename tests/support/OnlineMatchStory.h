#pragma once
// What the results documents of one online match must agree on.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/OnlineMatchRun.h"

namespace kestrel::test {

using PlayerCounts = std::map<std::string, std::pair<int, int>>;  // nickname: kills, deaths

PlayerCounts CountsOf(const nlohmann::json& doc);
int Sum(const PlayerCounts& counts, bool kills);

// Every document that ended the match says the same about it (mode, rounds, wins, every player's
// kills and deaths), and there are `expectedDocuments` of them; the first one's is returned.
nlohmann::json ExpectOneStory(const std::vector<OnlineClientRun>& runs, int expectedDocuments);

// Every one of `runs` exited well and tells one classic match of eight rounds, with kills, in
// which each of them played; the first document is returned.
nlohmann::json ExpectAWholeClassicMatch(const std::vector<OnlineClientRun>& runs);

}  // namespace kestrel::test
