/*
 * Calls the logging functions of Analytics and compares what arrives at a recording sink: names,
 * parameters, value types and order. Most calls sit in a table whose rows all run through one
 * parameterised test, which first fills GameInfo and the saved preferences with known values. Two
 * further tests cover the gate before Init and a missing sink.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/GameInfo.h"
#include "game/services/Analytics.h"
#include "tests/support/GameTest.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace kestrel {
namespace {

using Record = test::RecordingAnalyticsSink::Record;

class AnalyticsTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Analytics::SetSink(&sink);
    }
    // The sink belongs to the fixture, so it is taken out of Analytics before it is destroyed.
    void TearDown() override {
        Analytics::SetSink(nullptr);
        GameTest::TearDown();
    }
    test::RecordingAnalyticsSink sink;
};

// One row of the table: `call` runs against the prepared state, and `expected` lists everything
// the sink must then hold, with nothing more allowed.
struct Operation {
    const char* what;
    std::function<void()> call;
    std::vector<Record> expected;
};

void PrintTo(const Operation& op, std::ostream* os) { *os << op.what; }

std::vector<Operation> Operations() {
    // Profile operations share the list with events. They are recorded as "set coins" or
    // "increment played" with a double called "value", and a flush is a record of its own, so a
    // row can check the order among all of them. Values are variants and equal only when they hold
    // the same type: the string "T" in the team row would not match Team::T.
    return {
        {"menu cards", [] { Analytics::LogMenuUseSpraysCardClicked(); }, {{"Main menu/Use sprays card clicked", {}}}},
        {"nickname", [] { Analytics::LogMenuNicknameSetup(); Analytics::LogMenuNicknameSetupConfirm(); },
         {{"Main menu/Nickname setup", {}}, {"Main menu/Nickname setup/Confirm", {}}}},
        {"single or multi", [] { Analytics::LogMenuSingleOrMulti(); Analytics::LogSingleOrMultiChosen(true); },
         {{"Main menu/Single or multi", {}}, {"Main menu/Choose online or not", {{"Online", true}}}}},
        {"team by name", [] { Analytics::LogTeamChosen(Team::T); }, {{"Main menu/Choose team", {{"Team", std::string("T")}}}}},
        {"maps from the match about to be played", [] { Analytics::LogMainMenuMaps(); },
         {{"Main menu/Maps", {{"multiplayer", true}}}}},
        {"room created", [] { Analytics::LogMainMenuMultiplayerCreateRoomSuccess(GameMode::GunGame, Map::Dust, 8); },
         {{"Main menu/Create room/Success", {{"Mode", GameMode::GunGame}, {"Map", Map::Dust}, {"Players count", 8}}}}},
        {"room joined", [] { Analytics::LogMainMenuMultiplayerRoomJoined(GameMode::Classic, Map::Dust, 3, Team::CT); },
         {{"Main menu/Room",
           {{"Mode", GameMode::Classic}, {"Map", Map::Dust}, {"Players count", 3}, {"Team", Team::CT}}}}},
        {"bottom bar", [] {
             // Five separate functions are called in a row, so a name swapped between two buttons
             // shows up as a mismatch at its position.
             Analytics::LogMenuBottomBarShop();
             Analytics::LogMenuBottomBarPaint();
             Analytics::LogMenuBottomBarSettings();
             Analytics::LogMenuBottomBarDiscord();
             Analytics::LogMenuBottomBarStats();
         },
         {{"Main menu/Bottom bar/Shop", {}}, {"Main menu/Bottom bar/Paint", {}}, {"Main menu/Bottom bar/Settings", {}},
          {"Main menu/Bottom bar/Discord", {}}, {"Main menu/Bottom bar/Stats", {}}}},
        {"stats share counts a share", [] { Analytics::LogMenuStatsShare(); },
         {{"Main menu/Stats/Share", {}}, {"increment sharing_count", {{"value", 1.0}}}}},
        {"game start", [] { Analytics::LogGameStart({GameMode::Classic, 6, Map::Dust, Team::T, true}); },
         {{"Game/Start", {{"Online", true}, {"Mode", GameMode::Classic}, {"Map", Map::Dust}, {"Team", Team::T},
                          {"Players count", 6}}}}},
        {"bomb from the match", [] { Analytics::LogBombPlanted(); Analytics::LogBombDefused(); },
         {{"Game/Bomb planted", {{"Mode", GameMode::Classic}, {"Map", Map::Dust}, {"Online", true}}},
          {"Game/Bomb defused", {{"Mode", GameMode::Classic}, {"Map", Map::Dust}, {"Online", true}}}}},
        {"round end", [] { Analytics::LogGameClassicRoundEnd(4, Map::Dust, Team::CT, true, false); },
         {{"Game/Classic/Round end",
           {{"Map", Map::Dust}, {"Team", Team::CT}, {"Win", true}, {"Rounds count", 4}, {"Online", false}}}}},
        {"results", [] { Analytics::LogGameResults(12, 3, Team::T, GameMode::GunGame, false, 8, true); },
         {{"Game/Result/", {{"Kills", 12}, {"Deaths", 3}, {"Team", Team::T}, {"Mode", GameMode::GunGame},
                            {"Win", true}, {"Online", false}, {"Players count", 8}}}}},
        {"results buttons", [] {
             // Four calls give five records, because sharing the results also raises the profile
             // counter "sharing_count" right after its event.
             Analytics::LogResultsContinue();
             Analytics::LogResultsShop();
             Analytics::LogResultsShare();
             Analytics::LogResultsNewRank("Sergeant");
         },
         {{"Game/Result/Continue", {}}, {"Game/Result/Shop", {}}, {"Game/Result/Share", {}},
          {"increment sharing_count", {{"value", 1.0}}}, {"Game/Result/New rank", {{"Rank", std::string("Sergeant")}}}}},
        {"spray bought updates the wallet first", [] { Analytics::LogMainShopSpraysBuy("Tiger", 300, true); },
         {{"set gcoins", {{"value", 7.0}}}, {"set coins", {{"value", 1500.0}}},
          {"increment bought_sprays", {{"value", 1.0}}},
          {"Shop/Sprays/Buy", {{"Spray", std::string("Tiger")}, {"Price", 300}, {"Is GCoins", true}}}}},
        {"spray sold keeps its own spelling", [] { Analytics::LogMainShopSpraysSell("Tiger", 90, false); },
         {{"Shop/Sprays/Sell", {{"Spray", std::string("Tiger")}, {"Income", 90}, {"IS GCoins", false}}}}},
        {"paint shop", [] {
             // Sharing a weapon raises the same "sharing_count" as sharing stats or results. The
             // second call passes a detail index, a scale and a position, which arrive as an int,
             // a double and a plain string.
             Analytics::LogMainShopDetailsShare("AK");
             Analytics::LogMainShopConfirmSuccess("AK", 2, "Tiger", 1.5, "0.1;0.2");
         },
         {{"Shop/Details/Share", {{"Weapon", std::string("AK")}}}, {"increment sharing_count", {{"value", 1.0}}},
          {"Shop/Confirm/Success", {{"Weapon", std::string("AK")}, {"Detail index", 2}, {"Spray", std::string("Tiger")},
                                    {"Scale", 1.5}, {"Position", std::string("0.1;0.2")}}}}},
        {"cases", [] { Analytics::LogCaseOpen("Epic"); Analytics::LogCaseBuy("Rare"); },
         {{"Cases/Open", {{"Rarity", std::string("Epic")}}}, {"increment opened_cases", {{"value", 1.0}}},
          {"Cases/Buy", {{"Rarity", std::string("Rare")}}}}},
        {"daily streak", [] { Analytics::LogDailyStreakComplete(3); },
         {{"DailyStreak/Complete", {{"Streak", 3}}}, {"increment dailystreak_complete", {{"value", 1.0}}}}},
        {"ad error lists the message first", [] { Analytics::LogAdError("video", "no fill"); },
         {{"Ads/Error", {{"Message", std::string("no fill")}, {"Ad id", std::string("video")}}}}},
        {"played offline then flushed", [] { Analytics::IncreasePlayedGamesCount(false); },
         {{"increment played_bots", {{"value", 1.0}}}, {"increment played", {{"value", 1.0}}}, {"flush", {}}}},
        {"played online", [] { Analytics::IncreasePlayedGamesCount(true); },
         {{"increment played_multi", {{"value", 1.0}}}, {"increment played", {{"value", 1.0}}}, {"flush", {}}}},
        {"profile from the store", [] {
             // Only the rank is an argument. The nickname and the score of 420 are read from the
             // preferences saved by the test, and the score is sent before the rank.
             Analytics::UpdatePlayerNickname();
             Analytics::UpdatePlayerRankAttributes(5);
         },
         {{"set nickname", {{"value", std::string("Hawk")}}}, {"set score", {{"value", 420.0}}},
          {"set rank", {{"value", 5.0}}}}},
    };
}

// Takes the recording sink from AnalyticsTest and adds the table row as its parameter.
class AnalyticsOperationTest : public AnalyticsTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(AnalyticsOperationTest, SendsItsNamesAndParametersInOrder) {
    // GameInfo is reached through a static accessor, so it is reset first. The map and online flag
    // set here are what the bomb and map rows expect, since those functions take no arguments, and
    // Classic is the mode of a fresh GameInfo.
    GameInfo::Get() = GameInfo{};
    GameInfo::Get().map = Map::Dust;
    GameInfo::Get().isMp = true;
    PrefsManager::SaveNickname("Hawk");
    // Different amounts for the two currencies make a mix-up visible: buying a spray must send
    // gcoins 7 and then coins 1500.
    PrefsManager::SavePlayerCoins(1500);
    PrefsManager::SavePlayerGCoins(7);
    PrefsManager::IncreasePlayerScore(420);
    // Without Init each call would be dropped. Init itself logs "App launch", which is cleared so
    // that the records start with the row's own call.
    Analytics::Init();
    sink.records.clear();

    GetParam().call();
    // An ASSERT, because the loop below uses the same index for both lists and would run past the
    // shorter one.
    ASSERT_EQ(sink.records.size(), GetParam().expected.size()) << ::testing::PrintToString(sink.Names());
    for (size_t i = 0; i < sink.records.size(); ++i) {
        EXPECT_EQ(sink.records[i].name, GetParam().expected[i].name);
        // The order of parameters counts as well, and it is not the order of the arguments.
        // LogGameResults takes online fifth and the win last, yet "Win" is expected before
        // "Online".
        EXPECT_EQ(sink.records[i].params, GetParam().expected[i].params) << sink.records[i].name;
    }
}

// The table is built while the tests are being registered, before any fixture exists. The logging
// calls are therefore wrapped in functions and run only inside the test.
INSTANTIATE_TEST_SUITE_P(Table, AnalyticsOperationTest, ::testing::ValuesIn(Operations()));

// Calls made before Init are dropped and not queued: after it the sink holds the launch alone. A
// second Init must not report another launch.
TEST_F(AnalyticsTest, NothingLeavesBeforeConsentAndInitReportsTheLaunchOnce) {
    Analytics::LogMenuSingleOrMulti();
    Analytics::LogSingleOrMultiChosen(true);
    Analytics::IncreaseJoinedRoomsCount();
    Analytics::Flush();
    EXPECT_TRUE(sink.records.empty());
    EXPECT_FALSE(Analytics::IsInitPassed());

    Analytics::Init();
    Analytics::Init();
    EXPECT_EQ(sink.Names(), std::vector<std::string>{"App launch"});
    EXPECT_TRUE(Analytics::IsInitPassed());
}

// Init passes even with no sink, and its launch event is lost for good. A sink set afterwards gets
// only what is logged from then on, without another Init.
TEST_F(AnalyticsTest, WithoutASinkEverythingIsDropped) {
    Analytics::SetSink(nullptr);
    Analytics::Init();
    Analytics::LogGameStart({});
    Analytics::IncreasePlayedGamesCount(false);
    Analytics::SetSink(&sink);
    Analytics::LogResultsContinue();
    EXPECT_EQ(sink.Names(), std::vector<std::string>{"Game/Result/Continue"});
}

}  // namespace
}  // namespace kestrel
