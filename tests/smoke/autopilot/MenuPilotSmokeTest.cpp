#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"
#include "tests/support/KestrelProcess.h"

namespace kestrel::test {
namespace {

struct Earned {
    int score = 0;
    int coins = 0;
    int kills = 0, deaths = 0, headshots = 0, wins = 0, ct = 0, classic = 0;
};

// What the results screens add for one match document, by the rules a player reads on them.
Earned EarnedIn(const nlohmann::json& doc) {
    const bool classic = doc["mode"] == "classic";
    const nlohmann::json* me = nullptr;
    int top = 0;
    for (const auto& p : doc["players"]) {
        if (p["actorId"] == 0) me = &p;
        top = std::max(top, p["kills"].get<int>() * 20 + p["headshots"].get<int>() * 10);
    }
    if (!me) return {};
    const int kills = (*me)["kills"], headshots = (*me)["headshots"];
    const bool won = classic ? doc["winner"] == (*me)["team"] : kills * 20 + headshots * 10 == top;
    Earned e;
    e.kills = kills;
    e.deaths = (*me)["deaths"];
    e.headshots = headshots;
    e.wins = won ? 1 : 0;
    e.ct = (*me)["team"] == "CT" ? 1 : 0;
    e.classic = classic ? 1 : 0;
    e.score = static_cast<int>(static_cast<float>(kills * (classic ? 50 : 20)) * 1.5f);
    e.coins = (kills + headshots) * 100 + (won ? 1000 : 0);
    return e;
}

// The rank a stored total stands for: the smallest level whose threshold reaches it.
int RankOf(int total) {
    std::ifstream in(std::string(KESTREL_SOURCE_DIR) + "/content/ranks/xp_table.json");
    auto table = nlohmann::json::parse(in);
    for (const auto& group : table["XPGroupList"])
        if (group["GraphName"] == "level") {
            const auto& values = group["XPValueList"];
            size_t level = 1;
            while (level < values.size() && values[level - 1].get<float>() < static_cast<float>(total)) ++level;
            return static_cast<int>(level);
        }
    return 1;
}

// The key events of the run's analytics file, in the order they were written.
std::vector<std::string> KeyEvents(const std::filesystem::path& file) {
    const std::set<std::string> keys{"App launch", "Main menu/Single or multi", "Game/Start", "Game/Result/",
                                     "Game/Result/Continue"};
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_discarded() || !entry.contains("time")) return {"unreadable line: " + line};
        if (entry.contains("name") && keys.count(entry["name"])) names.push_back(entry["name"]);
    }
    return names;
}

// The match pilot on the desktop keys or on the touch controls; the menus by taps either way.
class MenuPilotSmokeTest : public ::testing::TestWithParam<const char*> {};

// How many events of that name the run's analytics file holds.
int EventCount(const std::filesystem::path& file, const std::string& name) {
    int count = 0;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_discarded() && entry.value("name", "") == name) ++count;
    }
    return count;
}

TEST_P(MenuPilotSmokeTest, TwoMatchesPlayedFromTheMenuByTapsStoreTheirScoreCoinsAndRank) {
    TempDir dir;
    const auto data = dir / "data";
    const auto results = dir / "series.json";
    // A player with a streak's case to open and the price of a common case in the wallet.
    std::filesystem::create_directories(data);
    {
        auto seeded = engine::KeyValueStore::Open(data / "prefs.sqlite");
        seeded->SetInt("daily_streak_cases_to_open", 1);
        seeded->SetInt("pref_all_coins", 15000);
    }
    KestrelRun run = RunKestrel(KESTREL_BINARY, dir, "series",
                                {"--headless", GetParam(), "--matches", "2", "--seed", "11", "--results",
                                 results.string(), "--data-dir", data.string()},
                                results);
    ASSERT_EQ(run.status, 0) << run.log << ReadFile(data / "kestrel.log").substr(0, 4000);
    auto docs = nlohmann::json::parse(run.results, nullptr, false);
    ASSERT_TRUE(docs.is_array()) << run.results;
    ASSERT_EQ(docs.size(), 2u);
    Earned total;
    for (const auto& doc : docs) {
        EXPECT_EQ(doc["seed"], 11);
        Earned e = EarnedIn(doc);
        total.score += e.score;
        total.coins += e.coins;
        total.kills += e.kills;
        total.deaths += e.deaths;
        total.headshots += e.headshots;
        total.wins += e.wins;
        total.ct += e.ct;
        total.classic += e.classic;
    }

    auto store = engine::KeyValueStore::Open(data / "prefs.sqlite");
    EXPECT_EQ(store->GetInt("pref_player_score"), total.score) << run.results;
    // Between the matches the pilot bought a common case with the 15000 it started with.
    EXPECT_EQ(store->GetInt("pref_all_coins"), total.coins) << run.results;
    EXPECT_EQ(EventCount(data / "analytics.jsonl", "Cases/Buy"), 1);
    EXPECT_EQ(EventCount(data / "analytics.jsonl", "Cases/Open"), 2) << "the streak's case and the bought one";
    EXPECT_EQ(store->GetInt("daily_streak_cases_to_open"), 0);
    // A won spray painted on the first detail of the pistol it plays with.
    const std::string applied = store->GetString("pref_applied_sprite_pistol10");
    EXPECT_NE(applied.find("\"sprayId\":\""), std::string::npos) << applied;
    EXPECT_EQ(applied.find("\"sprayId\":\"\""), std::string::npos) << applied;
    // The reward panel wrote both matches into the statistics.
    EXPECT_EQ(store->GetInt("stat__Kills"), total.kills) << run.results;
    EXPECT_EQ(store->GetInt("stat__Deaths"), total.deaths) << run.results;
    EXPECT_EQ(store->GetInt("stat__Headshots"), total.headshots) << run.results;
    EXPECT_EQ(store->GetInt("stat__Wins"), total.wins) << run.results;
    EXPECT_EQ(store->GetInt("stat__Loses"), 2 - total.wins) << run.results;
    EXPECT_EQ(store->GetInt("stat__TeamCt") + store->GetInt("stat__TeamT"), 2);
    EXPECT_EQ(store->GetInt("stat__TeamCt"), total.ct) << run.results;
    EXPECT_EQ(store->GetInt("stat__GamesFinished"), 2);
    EXPECT_EQ(store->GetInt("stat__OfflineGameFinished"), 2);
    EXPECT_EQ(store->GetInt("stat_classic_ModeFinished"), total.classic);
    EXPECT_EQ(store->GetInt("pref_policy_accepted"), 1) << "the pilot accepted the policy on the first visit";
    // The menu the pilot came back to shows the rank of the stored total.
    const std::string log = ReadFile(data / "kestrel.log");
    const std::string shown = "menu pilot: 2 matches played; rank " + std::to_string(RankOf(total.score)) + " ";
    const std::vector<std::string> match{"Main menu/Single or multi", "Game/Start", "Game/Result/",
                                         "Game/Result/Continue"};
    std::vector<std::string> expected{"App launch"};
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), match.begin(), match.end());
    EXPECT_EQ(KeyEvents(data / "analytics.jsonl"), expected) << "consent first, then both matches";
    EXPECT_NE(log.find(shown), std::string::npos) << shown << "\n" << log.substr(log.rfind("menu pilot") == std::string::npos ? 0 : log.rfind("menu pilot"));
}

INSTANTIATE_TEST_SUITE_P(Pilots, MenuPilotSmokeTest, ::testing::Values("--autopilot", "--autopilot=touch"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Desktop" : "Touch"); });

}  // namespace
}  // namespace kestrel::test
