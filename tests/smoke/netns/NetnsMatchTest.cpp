// A whole online classic match across network namespaces (scripts/netns.sh): kestrel-server in
// one, each of ten headless clients in its own, every client's link delayed to 100 ms round
// trips with jitter and losing 2 % of its packets each way. Needs root and the tools; skipped
// otherwise.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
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
// The pace multiplies the delay in game time: at 10x a 100 ms round trip would be a whole second;
// at 2x it is 0.2 s, a poor mobile link, and the match still takes under a minute and a half.
constexpr float kTimeScale = 2;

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
    // Drops everything on `host`'s link, or lets it through again.
    bool Cut(const std::string& host) { return RunProgram({kScript, "cut", prefix, host}) == 0; }
    bool Heal(const std::string& host) { return RunProgram({kScript, "heal", prefix, host}) == 0; }

private:
    std::string prefix;
};

class NetnsMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = WhyNoNamespaces(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(network.Up(kClients)) << "scripts/netns.sh up failed";
    }

    // One classic match on desert_2 across the network; `during` runs while it plays.
    std::vector<OnlineClientRun> Play(const std::function<void(OnlineMatchProcesses&)>& during = {}) {
        OnlineMatchSetup setup{KESTREL_BINARY, KESTREL_SERVER_BINARY, kClients, "desert_2", kTimeScale, 420s, 11, {}};
        setup.serverHost = "198.18.0.1";
        setup.serverPrefix = network.In("server");
        setup.clientPrefix = [this](int client) { return network.In("c" + std::to_string(client)); };
        const auto started = std::chrono::steady_clock::now();
        OnlineMatchProcesses match(dir, setup);
        std::string error;
        EXPECT_TRUE(match.StartServer(error)) << error;
        EXPECT_TRUE(match.StartClients(error)) << error;
        if (during && !HasFailure()) during(match);
        std::vector<OnlineClientRun> runs = match.Finish();
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        match.StopServer();
        if (HasFailure()) ADD_FAILURE() << match.Logs();
        return runs;
    }

    TempDir dir;
    TestNetwork network;
    double wallSeconds = 0;
};

void PrintMatch(const char* what, double wall, const nlohmann::json& doc, const std::vector<OnlineClientRun>& runs) {
    const PlayerCounts counts = CountsOf(doc);
    std::cout << what << " at " << kTimeScale << "x over " << 2 * kOneWayDelayMs << " ms round trips, " << kLossPercent
              << " % loss: " << wall << " s wall, " << doc["rounds"] << " rounds (CT " << doc["ctWins"] << ", T "
              << doc["tWins"] << "), " << Sum(counts, true) << " kills, " << Sum(counts, false) << " deaths\n";
    for (const auto& run : runs) {
        if (!run.document) continue;
        const auto& traffic = (*run.document)["traffic"];
        std::cout << "  " << run.name << " (" << (*run.document)["ending"] << "): up " << traffic["upBytesPerSecond"]
                  << " B/s, down " << traffic["downBytesPerSecond"] << " B/s\n";
    }
}

TEST_F(NetnsMatchTest, TenClientsOverDelayedLossyLinksPlayAWholeClassicMatch) {
    const auto runs = Play();
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(kClients));
    const nlohmann::json doc = ExpectAWholeClassicMatch(runs);
    ASSERT_FALSE(doc.is_null());
    for (const auto& run : runs) {
        if (!run.document) continue;
        EXPECT_GT((*run.document)["traffic"]["upBytesPerSecond"].get<double>(), 0) << run.name;
    }
    PrintMatch("netns classic match of 10", wallSeconds, doc, runs);
}

// Client 5's link is cut in round 2 for longer than the transport waits for an answer: it ends
// its match with the cause, and the nine others play on to the end.
TEST_F(NetnsMatchTest, AClientCutOffMidMatchReachesItsResultsAndTheOthersFinish) {
    constexpr std::size_t kCut = 4;
    const auto runs = Play([this](OnlineMatchProcesses& match) {
        ASSERT_TRUE(match.WaitForLogCount(kCut, "spawning: ", 2)) << match.Logs();
        ASSERT_TRUE(network.Cut("c5"));
        const auto cutAt = std::chrono::steady_clock::now();
        match.WaitForLogCount(kCut, "the connection to the room service is lost", 1);
        EXPECT_TRUE(network.Heal("c5"));
        std::cout << "client5 cut off for " << std::chrono::duration<double>(std::chrono::steady_clock::now() - cutAt).count()
                  << " s, until it gave up\n";
    });
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(kClients));
    const OnlineClientRun& cut = runs[kCut];
    EXPECT_EQ(cut.status, 0);
    EXPECT_NE(cut.log.find("the connection to the room service is lost (Timeout)"), std::string::npos) << cut.log;
    ASSERT_TRUE(cut.document.has_value()) << cut.log;
    EXPECT_EQ((*cut.document)["ending"], "disconnected: Timeout");
    std::vector<OnlineClientRun> rest(runs.begin(), runs.end());
    rest.erase(rest.begin() + kCut);
    for (const auto& run : rest) EXPECT_EQ(run.status, 0) << run.name;
    const nlohmann::json doc = ExpectOneStory(rest, kClients - 1);
    ASSERT_FALSE(doc.is_null());
    EXPECT_EQ(doc["rounds"], 8);
    PrintMatch("netns classic match of 10, client5 cut", wallSeconds, doc, runs);
}

}  // namespace
}  // namespace kestrel::test
