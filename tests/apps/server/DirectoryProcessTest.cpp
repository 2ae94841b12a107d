/*
 * Runs real server processes against a real Redis and checks what the host directory shows as they
 * start, stop, die or lose Redis. Each test starts Redis first, then one or more ServerRun
 * processes, and watches the outcome through DirectoryProbe or in the process's log. Starting and
 * expiring take time, so the tests poll with a bound instead of sleeping for a fixed period. Some
 * also print how long a change took; apart from the time-to-live check, those figures are for
 * information.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "rooms/directory/RedisHostDirectory.h"
#include "tests/apps/server/ServerRun.h"
#include "tests/rooms/directory/RedisServer.h"

namespace kestrel::rooms {
namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The directory as the master reads it, polled until `until` holds for it (bounded by count and time).
class DirectoryProbe {
public:
    // A constructor cannot use ASSERT, so a failed connection is recorded as a failure but does
    // not stop the test here.
    explicit DirectoryProbe(const test::RedisServer& redis) {
        std::string error;
        directory = RedisHostDirectory::Connect(redis.Endpoint(), "kestrel", error);
        EXPECT_TRUE(directory) << error;
    }
    template <class Until>
    bool WaitFor(Until until, std::chrono::milliseconds limit = 6000ms) {
        // Two thousand rounds of at least 5 ms make 10 s or more, so with the default limit of 6 s
        // the deadline ends the loop first.
        const auto deadline = Clock::now() + limit;
        for (int i = 0; i < 2000 && Clock::now() < deadline; ++i) {
            std::string error;
            // A failed read counts as not yet, so an unreachable Redis cannot pass for an empty
            // directory when a test waits for the hosts to go.
            if (const auto hosts = directory->LiveHosts(error); hosts && until(*hosts)) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    // A single read without waiting; a failed one comes back as an empty list.
    std::vector<HostEntry> Hosts() {
        std::string error;
        return directory->LiveHosts(error).value_or(std::vector<HostEntry>{});
    }
    std::unique_ptr<RedisHostDirectory> directory;
};

// load is a floor: asking for 1 accepts a host with load 2 but not one with load 0.
bool Lists(const std::vector<HostEntry>& hosts, const std::string& id, std::uint32_t load = 0) {
    for (const HostEntry& h : hosts)
        if (h.hostId == id && h.load >= load) return true;
    return false;
}

// Port 0 lets the system choose, so several hosts can run side by side; a test that needs the
// number gets it from WaitForPort.
std::vector<std::string> RoomHost(const test::RedisServer& redis, const std::string& id) {
    return {"--role", "room", "--port", "0", "--redis", redis.Endpoint().Text(), "--host-id", id};
}

TEST(KestrelServerDirectory, ARoomHostRegistersItsAddressAndLeavesAtOnceOnSigterm) {
    test::RedisServer redis;
    ASSERT_TRUE(redis.Ready()) << redis.Log();
    DirectoryProbe probe(redis);
    test::TempDir dir;
    const auto started = Clock::now();
    ServerRun host(dir, RoomHost(redis, "h1"));
    ASSERT_TRUE(probe.WaitFor([](const auto& hosts) { return Lists(hosts, "h1"); }))
        << test::ReadFile(host.log);
    std::printf("room host listed %lld ms after its start\n", MsSince(started));
    // The address in the directory must carry the port actually bound, not the 0 from the command
    // line.
    const std::uint16_t port = host.WaitForPort("rooms");
    ASSERT_EQ(probe.Hosts().at(0).address, "127.0.0.1:" + std::to_string(port));

    const auto stopped = Clock::now();
    ASSERT_EQ(kill(host.pid, SIGTERM), 0);
    EXPECT_EQ(host.WaitForExit(), 0) << test::ReadFile(host.log);
    // Read once, straight after the exit: the host must have removed its own entry by then, as
    // waiting would also let an expired entry pass.
    EXPECT_TRUE(probe.Hosts().empty());
    std::printf("room host out of the directory and exited %lld ms after SIGTERM\n", MsSince(stopped));
    EXPECT_NE(test::ReadFile(host.log).find("left the directory"), std::string::npos);
}

TEST(KestrelServerDirectory, AKilledRoomHostLapsesWithinItsTimeToLive) {
    test::RedisServer redis;
    ASSERT_TRUE(redis.Ready()) << redis.Log();
    DirectoryProbe probe(redis);
    test::TempDir dir;
    ServerRun host(dir, RoomHost(redis, "h1"));
    ASSERT_TRUE(probe.WaitFor([](const auto& hosts) { return Lists(hosts, "h1"); }))
        << test::ReadFile(host.log);

    // SIGKILL cannot be caught, so the host gets no chance to leave and only the expiry of its
    // entry can remove it.
    ASSERT_EQ(kill(host.pid, SIGKILL), 0);
    const auto killed = Clock::now();
    ASSERT_TRUE(probe.WaitFor([](const auto& hosts) { return hosts.empty(); }));
    const long long gone = MsSince(killed);
    // The default time to live is 3 s from the last beat; a second of slack for a busy machine.
    EXPECT_LE(gone, 4000);
    std::printf("killed room host gone from the directory %lld ms after SIGKILL\n", gone);
}

// The server is held by pointer so that it can be destroyed halfway through the test while the
// room host keeps running.
TEST(KestrelServerDirectory, ARestartedRedisHasTheHostBackFromItsNextBeat) {
    auto redis = std::make_unique<test::RedisServer>();
    ASSERT_TRUE(redis->Ready()) << redis->Log();
    // Saved before the server goes, because the host was started with this endpoint and will look
    // for Redis there again.
    const std::uint16_t port = redis->Endpoint().port;
    test::TempDir dir;
    ServerRun host(dir, RoomHost(*redis, "h1"));
    {
        // The inner scope closes this probe before its Redis is stopped; a new probe is made for
        // the new server.
        DirectoryProbe probe(*redis);
        ASSERT_TRUE(probe.WaitFor([](const auto& hosts) { return Lists(hosts, "h1"); }))
            << test::ReadFile(host.log);
    }
    redis.reset();  // nothing kept on disk: the new one starts empty
    const auto restarted = Clock::now();
    test::RedisServer again(port);
    ASSERT_TRUE(again.Ready()) << again.Log();
    DirectoryProbe probe(again);
    ASSERT_TRUE(probe.WaitFor([](const auto& hosts) { return Lists(hosts, "h1"); }))
        << test::ReadFile(host.log);
    // A restart quicker than a beat leaves the host no failed beat to log, so only its return is
    // checked.
    std::printf("room host back in a restarted Redis %lld ms after its restart\n", MsSince(restarted));
}

// The busy host gets one real player, and the master starts only once the directory shows that
// load. Otherwise it could first see both hosts at 0, and the joined line with load 1 would not
// appear.
TEST(KestrelServerDirectory, TheMasterNamesTheLeastLoadedOfTwoHosts) {
    test::RedisServer redis;
    ASSERT_TRUE(redis.Ready()) << redis.Log();
    DirectoryProbe probe(redis);
    test::TempDir dirA, dirB, dirMaster;
    ServerRun busy(dirA, RoomHost(redis, "busy"));
    ServerRun idle(dirB, RoomHost(redis, "idle"));
    const std::uint16_t busyPort = busy.WaitForPort("rooms");
    const std::uint16_t idlePort = idle.WaitForPort("rooms");
    ASSERT_NE(busyPort, 0) << test::ReadFile(busy.log);
    ASSERT_NE(idlePort, 0) << test::ReadFile(idle.log);

    std::vector<Greeter> players(1);
    std::string error;
    players[0].transport = ClientTransport::Connect("127.0.0.1", busyPort, {}, error);
    ASSERT_TRUE(players[0].transport) << error;
    // Waits until the server has accepted the player; an open transport alone does not show that.
    ASSERT_TRUE(PumpUntil(players, [](const Greeter& g) { return g.accepted; }));
    ASSERT_TRUE(
        probe.WaitFor([](const auto& hosts) { return Lists(hosts, "busy", 1) && Lists(hosts, "idle"); }));

    // Takes part through Redis alone: neither host's address is on its command line, so what it
    // logs about them must come from the directory.
    ServerRun master(dirMaster, {"--role", "master", "--port", "0", "--redis", redis.Endpoint().Text()});
    const std::string line = "least-loaded host idle at 127.0.0.1:" + std::to_string(idlePort);
    bool named = false;
    // Gives the master at least 5 s, as each of the 500 rounds sleeps 10 ms or more.
    for (int i = 0; i < 500 && !named; ++i) {
        players[0].Service();  // keep the busy host's player connected
        named = test::ReadFile(master.log).find(line) != std::string::npos;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(named) << test::ReadFile(master.log);
    EXPECT_NE(test::ReadFile(master.log)
                  .find("host busy at 127.0.0.1:" + std::to_string(busyPort) + " joined (load 1"),
              std::string::npos)
        << test::ReadFile(master.log);
}

// Covers both roles that need the directory. The process must exit by itself with status 1 and log
// the address it tried together with the system's reason.
TEST(KestrelServerDirectory, WithoutRedisTheDirectoryRolesRefuseToStartWithTheReason) {
    // A port with no listener makes the connection fail at once with a refusal, rather than hang
    // until a timeout.
    const std::string unreachable = "127.0.0.1:" + std::to_string(test::FreeTcpPort());
    for (const char* role : {"room", "master"}) {
        test::TempDir dir;
        ServerRun server(dir, {"--role", role, "--port", "0", "--redis", unreachable});
        EXPECT_EQ(server.WaitForExit(), 1) << role;
        const std::string log = test::ReadFile(server.log);
        EXPECT_NE(log.find("cannot start: the directory: Redis at " + unreachable + ": Connection refused"),
                  std::string::npos)
            << log;
    }
}

}  // namespace
}  // namespace kestrel::rooms
