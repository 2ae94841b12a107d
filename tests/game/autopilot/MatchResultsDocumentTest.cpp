/*
 * Checks the JSON document a finished match is turned into. The fixture fills the shared
 * GameResultsHolder before each test, FromResults combines it with the MatchFacts passed in, and
 * the tests compare the text exactly, parse it back or write it to disk. A test that needs other
 * results has to change the holder before it calls FromResults.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/autopilot/results/MatchResultsDocument.h"
#include "game/match/GameResultsHolder.h"
#include "game/multiplayer/scene/OnlineMatchEnd.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

std::shared_ptr<PlayerData> Record(int actorId, Team team, int ggLevel = 1) {
    auto r = std::make_shared<PlayerData>("P" + std::to_string(actorId), team, actorId);
    r->ggLevel = ggLevel;
    return r;
}

// A fresh game per test holds the results the document is written from.
class MatchResultsDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { Fill(5, 3); }
    engine::Engine game;

    // Replaces the counts and lists, so a test may call it again for another score. The round
    // endings are made to add up to the rounds: 5 and 3 wins give 7 eliminations and 1 time-out, 8
    // in all.
    static void Fill(int ctWins, int tWins) {
        // Blue stands for CT and red for T; swapping them would flip both the win counts and the
        // winner in the document.
        GameResultsHolder::Get().blueWinsCount = ctWins;
        GameResultsHolder::Get().redWinsCount = tWins;
        auto me = Record(0, Team::T);
        me->kills = 4;
        me->headshots = 1;
        me->deaths = 2;
        me->coins = 13400;
        me->shots = 77;
        me->plants = 2;
        // Actor 1 gets no values of its own, so its entry in the document shows what a new record
        // holds, such as 1000 coins.
        GameResultsHolder::Get().playersDatas = {me, Record(1, Team::CT)};
        GameResultsHolder::Get().killsByWeapon = {{"rifle1", 3}, {"world", 1}};
        GameResultsHolder::Get().roundEnds = {{"elimination", ctWins + tWins - 1}, {"time", 1}};
    }
    static MatchFacts Classic() { return {"desert_2", GameMode::Classic, 7, 812.4f}; }
};

TEST_F(MatchResultsDocumentTest, ClassicTextHasEveryFieldInOrder) {
    std::string text = MatchResultsDocument::FromResults(Classic()).Text();
    // Compared as raw text because the key order, the two-space indent and the final newline all
    // count; a parsed comparison would let a change in any of them through.
    EXPECT_EQ(text, R"({
  "map": "desert_2",
  "mode": "classic",
  "seed": 7,
  "rounds": 8,
  "ctWins": 5,
  "tWins": 3,
  "winner": "CT",
  "gameSeconds": 812.4,
  "players": [
    {
      "actorId": 0,
      "nickname": "P0",
      "team": "T",
      "rankNumber": 1,
      "kills": 4,
      "headshots": 1,
      "deaths": 2,
      "coins": 13400,
      "ggLevel": 1,
      "shots": 77,
      "plants": 2,
      "defuses": 0
    },
    {
      "actorId": 1,
      "nickname": "P1",
      "team": "CT",
      "rankNumber": 1,
      "kills": 0,
      "headshots": 0,
      "deaths": 0,
      "coins": 1000,
      "ggLevel": 1,
      "shots": 0,
      "plants": 0,
      "defuses": 0
    }
  ],
  "killsByWeapon": {
    "rifle1": 3,
    "world": 1
  },
  "roundEnds": {
    "elimination": 7,
    "time": 1
  }
}
)");
}

TEST_F(MatchResultsDocumentTest, ClassicWinnerFollowsTheWinCounts) {
    struct Case {
        int ct, t;
        const char* winner;
    } cases[] = {{5, 3, "CT"}, {2, 6, "T"}, {4, 4, "NULL"}};
    // A draw is written as the string "NULL", not as a JSON null, so a reader has to compare text.
    for (const Case& c : cases) {
        Fill(c.ct, c.t);
        auto json = nlohmann::json::parse(MatchResultsDocument::FromResults(Classic()).Text());
        EXPECT_EQ(json["winner"], c.winner) << c.ct << ":" << c.t;
        EXPECT_EQ(json["rounds"], c.ct + c.t);
    }
}

TEST_F(MatchResultsDocumentTest, GunGameNamesTheLeaderAndHasNoRounds) {
    // Stale classic counts must not leak into a gun-game document.
    GameResultsHolder::Get().playersDatas = {Record(3, Team::T, 9), Record(0, Team::CT, 12),
                                             Record(5, Team::CT, 12)};
    auto json = nlohmann::json::parse(
        MatchResultsDocument::FromResults({"overkill", GameMode::GunGame, 3, 150.73f}).Text());
    EXPECT_EQ(json["mode"], "gungame");
    // Actors 0 and 5 are both at level 12 and actor 0 is listed first. Here the winner is a
    // numeric actor id, while classic documents give a team name.
    EXPECT_EQ(json["winner"], 0);  // the first of the highest level
    EXPECT_EQ(json["rounds"], 0);
    EXPECT_EQ(json["ctWins"], 0);
    EXPECT_EQ(json["tWins"], 0);
    EXPECT_EQ(json["players"].size(), 3u);
    // Dumping the value compares its digits: 150.73 has to come out with one decimal and without a
    // long float tail.
    EXPECT_EQ(json["gameSeconds"].dump(), "150.7");
    // Weapon kills are kept in both modes. The holder still has round endings from SetUp, so their
    // absence below comes from the mode and not from missing data.
    EXPECT_EQ(json["killsByWeapon"]["rifle1"], 3);
    EXPECT_FALSE(json.contains("roundEnds"));
}

TEST_F(MatchResultsDocumentTest, TheSameResultsGiveTheSameBytes) {
    MatchFacts facts = Classic();
    // A third of a thousand has no exact decimal form, which makes it a good probe for unstable
    // number formatting.
    facts.gameSeconds = 1.f / 3 * 1000;
    std::string first = MatchResultsDocument::FromResults(facts).Text();
    // Filling again creates new player records with equal values, so the text may depend on
    // contents but not on object identity. The changed seed below then shows that the comparison
    // can fail.
    Fill(5, 3);
    EXPECT_EQ(MatchResultsDocument::FromResults(facts).Text(), first);
    facts.seed = 8;
    EXPECT_NE(MatchResultsDocument::FromResults(facts).Text(), first);
}

TEST_F(MatchResultsDocumentTest, WritesTheFileOrSaysWhyNot) {
    test::TempDir dir;
    MatchResultsDocument doc = MatchResultsDocument::FromResults(Classic());
    std::string error;
    ASSERT_TRUE(doc.WriteTo(dir / "results.json", error)) << error;
    // Binary mode keeps the stream from translating line endings, so the bytes on disk are what
    // gets compared.
    std::ifstream in(dir / "results.json", std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), doc.Text());
    // The parent directory does not exist. WriteTo has to report failure and name the path rather
    // than create the directory.
    EXPECT_FALSE(doc.WriteTo(dir / "missing" / "results.json", error));
    EXPECT_NE(error.find("missing/results.json"), std::string::npos) << error;
}

// Online documents end with how the match ended and whose document it is; offline ones have neither.
TEST_F(MatchResultsDocumentTest, AnOnlineDocumentEndsWithItsEndingAndTheLocalActor) {
    OnlineMatchEnd::Get().ending = "disconnected: ServerShutdown";
    // Actor 1 is chosen because an id of 0 could also come from a value nobody set.
    GameResultsHolder::Get().myPlayerData = GameResultsHolder::Get().playersDatas[1];
    MatchFacts online = Classic();
    online.online = true;
    // The last argument makes a parse failure return a discarded value instead of throwing, so bad
    // text shows up as a failed assertion.
    auto doc = nlohmann::json::parse(MatchResultsDocument::FromResults(online).Text(), nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc["online"], true);
    EXPECT_EQ(doc["ending"], "disconnected: ServerShutdown");
    EXPECT_EQ(doc["localActorId"], 1);
    // The ending and the local player are still set from above, so only the online flag can keep
    // these keys out.
    auto offline = nlohmann::json::parse(MatchResultsDocument::FromResults(Classic()).Text());
    EXPECT_FALSE(offline.contains("online") || offline.contains("ending") || offline.contains("localActorId"));
}

}  // namespace
}  // namespace kestrel
