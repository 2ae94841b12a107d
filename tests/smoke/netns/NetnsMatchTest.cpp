// A whole online classic match across network namespaces (scripts/netns.sh): kestrel-server in
// one, each of ten headless clients in its own, every client's link delayed to 100 ms round
// trips with jitter and losing 2 % of its packets each way. Needs root and the tools; skipped
// otherwise.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/KestrelProcess.h"
#include "tests/support/OnlineMatchStory.h"

namespace kestrel::test {
namespace {

using namespace std::chrono_literals;

constexpr int kClients = 10;
constexpr int kOneWayDelayMs = 50;  // client link only: a round trip crosses it twice
constexpr int kJitterMs = 10;
constexpr int kLossPercent = 2;
// At 10x a 100 ms round trip is a whole second of game time; at 4x it is 0.4 s, about what a
// phone on a poor mobile link sees at 1x, and the match still takes a couple of minutes.
constexpr float kTimeScale = 4;

const std::string kScript = KESTREL_SOURCE_DIR "/scripts/netns.sh";

std::string IpCommand() {
    for (const char* path : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip"})
        if (access(path, X_OK) == 0) return path;
    return "ip";
}

// Why this machine cannot build the network; empty when it can.
std::string WhyNoNamespaces() {
    FILE* pipe = popen((kScript + " check 2>&1").c_str(), "r");
    if (!pipe) return "cannot run " + kScript;
    std::string said;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) said += buffer;
    const int status = pclose(pipe);
    if (status == 0) return "";
    return said.empty() ? kScript + " check failed" : said;
}

// The namespaces of one test, removed when it ends however it ends.
class TestNetwork {
public:
    TestNetwork() : prefix("kn" + std::to_string(getpid())) {}
    ~TestNetwork() { RunProgram({kScript, "down", prefix}); }
    TestNetwork(const TestNetwork&) = delete;
    TestNetwork& operator=(const TestNetwork&) = delete;

    bool Up(int clients) {
        return RunProgram({kScript, "up", prefix, std::to_string(clients), std::to_string(kOneWayDelayMs),
                           std::to_string(kJitterMs), std::to_string(kLossPercent)}) == 0;
    }
    std::vector<std::string> In(const std::string& host) const {
        return {IpCommand(), "netns", "exec", prefix + "-" + host};
    }

private:
    std::string prefix;
};

TEST(NetnsMatchTest, TenClientsOverDelayedLossyLinksPlayAWholeClassicMatch) {
    if (const std::string why = WhyNoNamespaces(); !why.empty()) GTEST_SKIP() << why;
    TempDir dir;
    TestNetwork network;
    ASSERT_TRUE(network.Up(kClients)) << "scripts/netns.sh up failed";

    OnlineMatchSetup setup{KESTREL_BINARY, KESTREL_SERVER_BINARY, kClients, "desert_2", kTimeScale, 420s, 11, {}};
    setup.serverHost = "198.18.0.1";
    setup.serverPrefix = network.In("server");
    setup.clientPrefix = [&network](int client) { return network.In("c" + std::to_string(client)); };
    const auto started = std::chrono::steady_clock::now();
    OnlineMatchProcesses match(dir, setup);
    std::string error;
    ASSERT_TRUE(match.StartServer(error)) << error;
    ASSERT_TRUE(match.StartClients(error)) << error << match.Logs();
    const std::vector<OnlineClientRun> runs = match.Finish();
    const auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    match.StopServer();

    for (const auto& run : runs) EXPECT_EQ(run.status, 0) << run.name;
    const nlohmann::json doc = ExpectOneStory(runs, kClients);
    if (HasFailure()) ADD_FAILURE() << match.Logs();
    ASSERT_FALSE(doc.is_null());
    EXPECT_EQ(doc["mode"], "classic");
    EXPECT_EQ(doc["rounds"], 8);
    EXPECT_EQ(doc["ctWins"].get<int>() + doc["tWins"].get<int>(), 8);
    const PlayerCounts counts = CountsOf(doc);
    EXPECT_EQ(counts.size(), static_cast<std::size_t>(kClients));
    EXPECT_GT(Sum(counts, true), 0);
    EXPECT_LE(Sum(counts, true), Sum(counts, false));

    std::cout << "netns classic match of " << kClients << " at " << kTimeScale << "x over " << 2 * kOneWayDelayMs
              << " ms round trips, " << kLossPercent << " % loss: " << wall << " s wall, " << doc["rounds"]
              << " rounds (CT " << doc["ctWins"] << ", T " << doc["tWins"] << "), " << Sum(counts, true) << " kills, "
              << Sum(counts, false) << " deaths\n";
    for (const auto& run : runs) {
        if (!run.document) continue;
        const auto& traffic = (*run.document)["traffic"];
        std::cout << "  " << run.name << ": up " << traffic["upBytesPerSecond"] << " B/s, down "
                  << traffic["downBytesPerSecond"] << " B/s\n";
        EXPECT_GT(traffic["upBytesPerSecond"].get<double>(), 0) << run.name;
    }
}

}  // namespace
}  // namespace kestrel::test
