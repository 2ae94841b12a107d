#include <gtest/gtest.h>

#include <string>

#include "tests/support/OnlineMatchRun.h"

namespace kestrel::test {
namespace {

using namespace std::chrono_literals;

int Count(const std::string& text, const std::string& line) {
    int n = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++n;
    return n;
}

// Headless clients tap their way into one room: two wait for the countdown, ten fill the room
// and start at once; every one loads the map; the room service goes away mid-match and each
// reaches the online results, says why, writes its document and ends well.
class OnlineClientsSmokeTest : public ::testing::TestWithParam<int> {};

TEST_P(OnlineClientsSmokeTest, ClientsMeetLoadTheMapAndReachTheResultsWhenTheServerGoes) {
    TempDir dir;
    const int clients = GetParam();
    OnlineMatchSetup setup{KESTREL_BINARY, KESTREL_SERVER_BINARY, clients, "desert_2", 4, 150s, 7, {}};
    OnlineMatchProcesses match(dir, setup);
    std::string error;
    ASSERT_TRUE(match.StartServer(error)) << error;
    ASSERT_TRUE(match.StartClients(error)) << error;
    ASSERT_TRUE(match.WaitForEveryLog("Multiplayer: the room's scene")) << match.Logs();
    ASSERT_TRUE(match.WaitForEveryLog("has run its first frame")) << match.Logs();
    match.StopServer();
    const std::vector<OnlineClientRun> runs = match.Finish();
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(clients));
    for (const OnlineClientRun& run : runs) {
        SCOPED_TRACE(run.name + "\n" + run.log);
        EXPECT_EQ(run.status, 0);
        // A first client left alone when its countdown ran out tries again, so at least once.
        EXPECT_GE(Count(run.log, "Multiplayer: OnJoinedRoom"), 1);
        EXPECT_NE(run.log.find("Multiplayer: loading the room's scene"), std::string::npos);
        EXPECT_NE(run.log.find("(desert_2)"), std::string::npos);
        EXPECT_NE(run.log.find("the connection to the room service is lost (ServerShutdown)"), std::string::npos);
        ASSERT_TRUE(run.document.has_value());
        const auto& doc = *run.document;
        EXPECT_EQ(doc["map"], "desert_2");
        EXPECT_EQ(doc["mode"], "classic");
        EXPECT_EQ(doc["online"], true);
        EXPECT_EQ(doc["ending"], "disconnected: ServerShutdown");
        EXPECT_TRUE(doc["players"].is_array());
    }
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, OnlineClientsSmokeTest, ::testing::Values(2, 10));

}  // namespace
}  // namespace kestrel::test
