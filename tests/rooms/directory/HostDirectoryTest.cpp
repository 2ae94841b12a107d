/*
 * Exercises the host choice, the text checks, the heartbeat and the watch without a Redis server.
 * HostHeartbeat and DirectoryWatch hold a reference to one FakeHostDirectory, so a test can act on
 * the store from the side and see how they respond. Time comes in two ways: Beat takes its own
 * clock value, while expiry follows the fake's nowMs, and neither moves the other.
 */
#include <gtest/gtest.h>

#include "rooms/directory/DirectoryWatch.h"
#include "rooms/directory/HostHeartbeat.h"
#include "rooms/directory/RedisHostDirectory.h"
#include "tests/rooms/directory/FakeHostDirectory.h"

namespace kestrel::rooms {
namespace {

TEST(LeastLoaded, PicksFewestPlayersThenFewestRoomsThenSmallestId) {
    struct Case {
        std::vector<HostEntry> hosts;
        std::string expected;
    };
    // Each row settles one rule: 2 players beat 5 in spite of 9 rooms; at 3 players each, 1 room
    // beats 4; on a full tie "a" wins although it is listed second; a lone host is picked however
    // loaded it is.
    const std::vector<Case> cases = {
        {{{"a", "x:1", 5, 1}, {"b", "x:2", 2, 9}}, "b"},
        {{{"a", "x:1", 3, 4}, {"b", "x:2", 3, 1}}, "b"},
        {{{"b", "x:2", 3, 1}, {"a", "x:1", 3, 1}}, "a"},
        {{{"only", "x:1", 100, 100}}, "only"},
    };
    for (const Case& c : cases) {
        const auto pick = LeastLoaded(c.hosts);
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->hostId, c.expected);
    }
    // No hosts gives no pick, which callers must test for before they dereference.
    EXPECT_FALSE(LeastLoaded({}));
}

TEST(HostDirectory, HostIdsAndRedisEndpointsAreCheckedBeforeUse) {
    for (const char* good : {"a", "host-7350", "m.1_b"}) EXPECT_TRUE(IsPlainHostId(good)) << good;
    for (const char* bad : {"", "a b", "a:b", "a*", "x\n", "../a"}) EXPECT_FALSE(IsPlainHostId(bad)) << bad;
    // Length is bounded as well: 65 letters are refused though "a" alone passes.
    EXPECT_FALSE(IsPlainHostId(std::string(65, 'a')));

    const auto full = ParseRedisEndpoint("10.0.0.2:6380");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->host, "10.0.0.2");
    EXPECT_EQ(full->port, 6380);
    // Without a colon the whole text is the host and the port falls back to 6379.
    const auto bare = ParseRedisEndpoint("redis.local");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->port, 6379);
    // A colon promises a port, so "h:" does not fall back to the default. The port must be numeric
    // to its end ("12x" fails), not 0, and fit in 16 bits, which 70000 does not.
    for (const char* bad : {"", ":6379", "h:", "h:0", "h:70000", "h:12x"})
        EXPECT_FALSE(ParseRedisEndpoint(bad)) << bad;
}

TEST(HostHeartbeat, PublishesAtOnceThenEachIntervalAndRetriesAFailedBeatAtOnce) {
    test::FakeHostDirectory directory;
    HostHeartbeat heartbeat(directory, "h1", "127.0.0.1:7350", {1000, 3000});
    std::string error;
    EXPECT_TRUE(heartbeat.Beat(0, 0, 0, error));
    EXPECT_TRUE(heartbeat.Registered());
    // Succeeds without reaching the store: 500 is short of the 1000 ms interval, so the new load
    // of 4 waits for the next due beat.
    EXPECT_TRUE(heartbeat.Beat(500, 4, 1, error));
    EXPECT_EQ(directory.publishes, 1);  // not due yet
    EXPECT_TRUE(heartbeat.Beat(1000, 4, 1, error));
    EXPECT_EQ(directory.publishes, 2);
    EXPECT_EQ((*directory.LiveHosts(error))[0], (HostEntry{"h1", "127.0.0.1:7350", 4, 1}));

    directory.down = true;
    EXPECT_FALSE(heartbeat.Beat(2000, 4, 1, error));
    EXPECT_EQ(error, "down");
    directory.down = false;
    // Only 10 ms after the failure, yet it publishes: a failed beat does not start a new interval.
    // The total of 4 is the beats at 0, 1000, 2000 (failed but counted) and 2010.
    EXPECT_TRUE(heartbeat.Beat(2010, 4, 1, error));
    EXPECT_EQ(directory.publishes, 4);
}

TEST(HostHeartbeat, AHostThatStopsBeatingLapsesAndOneThatLeavesGoesAtOnce) {
    test::FakeHostDirectory directory;
    HostHeartbeat quiet(directory, "quiet", "a:1", {1000, 3000});
    HostHeartbeat leaving(directory, "leaving", "a:2", {1000, 3000});
    std::string error;
    quiet.Beat(0, 0, 0, error);
    leaving.Beat(0, 0, 0, error);
    EXPECT_TRUE(leaving.Leave(error));
    // nowMs is still 0, so nothing can have lapsed; the drop to one host is due to Leave alone.
    ASSERT_EQ(directory.LiveHosts(error)->size(), 1u);
    // The quiet host's entry expires at 0 + 3000, and reaching that moment is enough to end it.
    directory.nowMs = 3000;
    EXPECT_TRUE(directory.LiveHosts(error)->empty());
}

TEST(DirectoryWatch, ReportsJoinsLeavesAndANewPickAndKeepsItsViewWhenTheStoreFails) {
    test::FakeHostDirectory directory;
    DirectoryWatch watch(directory);
    DirectoryChanges changes;
    std::string error;
    directory.Publish({"busy", "a:1", 8, 2}, 3000, error);
    ASSERT_TRUE(watch.Refresh(changes, error));
    EXPECT_EQ(changes.joined.size(), 1u);
    EXPECT_TRUE(changes.pickChanged);
    EXPECT_EQ(watch.PickHost()->hostId, "busy");

    directory.Publish({"idle", "a:2", 1, 0}, 3000, error);
    ASSERT_TRUE(watch.Refresh(changes, error));
    ASSERT_EQ(changes.joined.size(), 1u);
    EXPECT_EQ(changes.joined[0].hostId, "idle");
    EXPECT_TRUE(changes.pickChanged);
    EXPECT_EQ(watch.PickHost()->address, "a:2");

    // Nothing happened in between, so the same changes object must come back emptied; results of
    // the previous refresh do not pile up.
    ASSERT_TRUE(watch.Refresh(changes, error));
    EXPECT_TRUE(changes.joined.empty());
    EXPECT_FALSE(changes.pickChanged);

    directory.down = true;
    EXPECT_FALSE(watch.Refresh(changes, error));
    // Both hosts are still known after the failed refresh, so an outage is not mistaken for every
    // host leaving.
    EXPECT_EQ(watch.Hosts().size(), 2u);
    directory.down = false;

    // Removing the picked host also has to move the pick back to "busy", the one host left.
    directory.Remove("idle", error);
    ASSERT_TRUE(watch.Refresh(changes, error));
    EXPECT_EQ(changes.left, std::vector<std::string>{"idle"});
    EXPECT_EQ(watch.PickHost()->hostId, "busy");
}

}  // namespace
}  // namespace kestrel::rooms
