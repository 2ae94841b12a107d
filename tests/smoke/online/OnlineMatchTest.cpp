// Whole online matches between ten headless clients and one kestrel-server on loopback: every
// client taps its way into one room, plays with the pilot, and the ten documents must tell the
// same match.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <string>

#include "tests/support/OnlineMatchStory.h"

namespace kestrel::test {
namespace {

using namespace std::chrono_literals;

constexpr int kClients = 10;
// A whole match in a minute or so, while the lobby's 30-second count still leaves 5 s of wall
// time for the other nine to start and tap their way into the first one's room on a slow
// two-core machine.
constexpr float kTimeScale = 6;

bool HasFailure() { return ::testing::Test::HasFailure(); }

std::vector<OnlineClientRun> Play(const TempDir& dir, const std::string& map,
                                  const std::function<void(OnlineMatchProcesses&)>& during = {}) {
    OnlineMatchSetup setup{KESTREL_BINARY, KESTREL_SERVER_BINARY, kClients, map, kTimeScale, 420s, 11, {}};
    OnlineMatchProcesses match(dir, setup);
    std::string error;
    EXPECT_TRUE(match.StartServer(error)) << error;
    EXPECT_TRUE(match.StartClients(error)) << error;
    if (during) during(match);
    std::vector<OnlineClientRun> runs = match.Finish();
    if (HasFailure()) ADD_FAILURE() << match.Logs();
    return runs;
}

TEST(OnlineMatchTest, TenClientsPlayAWholeClassicMatchAndTellTheSameStory) {
    TempDir dir;
    const auto runs = Play(dir, "desert_2");
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(kClients));
    ASSERT_FALSE(ExpectAWholeClassicMatch(runs).is_null());

    // What one player's connection carries, per second of the match (message bytes).
    double up = 0, down = 0, maxDown = 0;
    for (const auto& run : runs) {
        const auto& traffic = (*run.document)["traffic"];
        up += traffic["upBytesPerSecond"].get<double>() / kClients;
        down += traffic["downBytesPerSecond"].get<double>() / kClients;
        maxDown = std::max(maxDown, traffic["downBytesPerSecond"].get<double>());
    }
    std::cout << "online classic match of " << kClients << ": per player up " << up << " B/s, down " << down
              << " B/s (most " << maxDown << ")\n";
    EXPECT_GT(up, 0);
    EXPECT_GT(down, up);
}

TEST(OnlineMatchTest, TenClientsPlayAWholeGunGameMatchUpTheLadder) {
    TempDir dir;
    const auto runs = Play(dir, "overkill");
    for (const auto& run : runs) EXPECT_EQ(run.status, 0) << run.name;
    const nlohmann::json doc = ExpectOneStory(runs, kClients);
    ASSERT_FALSE(doc.is_null());
    EXPECT_EQ(doc["mode"], "gungame");
    int top = 0;
    for (const auto& p : doc["players"]) top = std::max(top, p["ggLevel"].get<int>());
    EXPECT_EQ(top, 16);  // past the 15th weapon: the match is won
}

// The room's creator is its first master; it quits in round 3 (SIGTERM, as a desktop closes the
// game). The new master carries the clock on and the nine others still play all eight rounds.
TEST(OnlineMatchTest, TheMasterQuittingInRoundThreeStillEndsTheMatchAfterEightRounds) {
    TempDir dir;
    const auto runs = Play(dir, "desert_2", [](OnlineMatchProcesses& match) {
        ASSERT_TRUE(match.WaitForLogCount(0, "spawning: ", 3)) << match.Logs();
        match.Signal(0, SIGTERM);
    });
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(kClients));
    EXPECT_FALSE(runs[0].document.has_value() && runs[0].document->value("ending", "") == "finished");
    std::vector<OnlineClientRun> rest(runs.begin() + 1, runs.end());
    for (const auto& run : rest) EXPECT_EQ(run.status, 0) << run.name;
    const nlohmann::json doc = ExpectOneStory(rest, kClients - 1);
    ASSERT_FALSE(doc.is_null());
    EXPECT_EQ(doc["rounds"], 8);
    EXPECT_EQ(doc["ctWins"].get<int>() + doc["tWins"].get<int>(), 8);
}

}  // namespace
}  // namespace kestrel::test
