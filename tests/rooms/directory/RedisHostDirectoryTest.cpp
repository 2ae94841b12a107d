/*
 * Runs RedisHostDirectory against a real redis-server process, started anew by each test so that
 * no keys carry over. Entries are published through one connection and read back through the same
 * or another one, which covers the stored format, expiry by Redis itself, separation by app id,
 * reconnecting and passwords. Time is real here, so expiry is polled for instead of being set.
 * Tests check Ready before they connect, and print the server's log if it did not come up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <hiredis.h>

#include "rooms/directory/DirectoryWatch.h"
#include "rooms/directory/RedisHostDirectory.h"
#include "tests/rooms/directory/RedisServer.h"

namespace kestrel::rooms {
namespace {

using namespace std::chrono_literals;

// A failed connection is recorded with its reason but does not end the calling test, since a
// function that returns a value cannot use ASSERT. The pointer is then null, so this is meant for
// servers already found ready.
std::unique_ptr<RedisHostDirectory> ConnectTo(const test::RedisServer& redis,
                                              const std::string& appId = "kestrel") {
    std::string error;
    auto directory = RedisHostDirectory::Connect(redis.Endpoint(), appId, error);
    EXPECT_TRUE(directory) << error;
    return directory;
}

TEST(RedisHostDirectory, APublishedHostIsListedUntilRemoved) {
    test::RedisServer redis;
    ASSERT_TRUE(redis.Ready()) << redis.Log();
    auto directory = ConnectTo(redis);
    // Shares the server with the first directory and differs only in app id, so its empty list
    // below shows that the id separates the entries.
    auto otherApp = ConnectTo(redis, "other");
    std::string error;
    ASSERT_TRUE(directory->Publish({"h1", "127.0.0.1:7350", 3, 1}, 3000, error)) << error;
    ASSERT_TRUE(directory->Publish({"h2", "127.0.0.1:7352", 0, 0}, 3000, error)) << error;

    auto hosts = directory->LiveHosts(error);
    ASSERT_TRUE(hosts) << error;
    EXPECT_EQ(hosts->size(), 2u);
    EXPECT_TRUE(otherApp->LiveHosts(error)->empty());  // directories of two apps never mix

    ASSERT_TRUE(directory->Remove("h2", error)) << error;
    hosts = directory->LiveHosts(error);
    ASSERT_EQ(hosts->size(), 1u);
    EXPECT_EQ((*hosts)[0], (HostEntry{"h1", "127.0.0.1:7350", 3, 1}));
}

TEST(RedisHostDirectory, AnEntryNotPublishedAgainLapsesWithinItsTimeToLive) {
    test::RedisServer redis;
    ASSERT_TRUE(redis.Ready()) << redis.Log();
    auto directory = ConnectTo(redis);
    std::string error;
    // Taken before Publish, so the measured span includes the call and cannot come out shorter
    // than the entry's real life.
    const auto published = std::chrono::steady_clock::now();
    ASSERT_TRUE(directory->Publish({"h1", "a:1", 0, 0}, 300, error)) << error;
    bool gone = false;
    // Polls every 10 ms and stops at the first empty list; 200 rounds give the 300 ms entry at
    // least 2 seconds to lapse.
    for (int i = 0; i < 200 && !gone; ++i) {
        std::this_thread::sleep_for(10ms);
        gone = directory->LiveHosts(error)->empty();
    }
    ASSERT_TRUE(gone);
    const auto lapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - published);
    // The lower bound catches an entry that vanishes early. It sits 10 ms under the 300 ms time to
    // live to allow for clock granularity.
    EXPECT_GE(lapsed.count(), 290);
    std::printf("entry with a 300 ms time to live gone after %lld ms\n",
                static_cast<long long>(lapsed.count()));
}

TEST(RedisHostDirectory, TheMasterPicksTheLeastLoadedOfTwoHosts) {
    test::RedisServer redis;
    ASSERT_TRUE(redis.Ready()) << redis.Log();
    // Three separate connections, as three processes would have, so the master can learn of the
    // hosts only through Redis.
    auto hostA = ConnectTo(redis);
    auto hostB = ConnectTo(redis);
    auto master = ConnectTo(redis);
    std::string error;
    ASSERT_TRUE(hostA->Publish({"a", "10.0.0.1:7350", 12, 2}, 3000, error));
    ASSERT_TRUE(hostB->Publish({"b", "10.0.0.2:7350", 4, 1}, 3000, error));
    DirectoryWatch watch(*master);
    DirectoryChanges changes;
    ASSERT_TRUE(watch.Refresh(changes, error)) << error;
    ASSERT_TRUE(watch.PickHost());
    // Host b wins with a load of 4 against 12. The address is compared because it is what a client
    // would be sent to.
    EXPECT_EQ(watch.PickHost()->address, "10.0.0.2:7350");
}

TEST(RedisHostDirectory, ForeignOrBrokenEntriesAreSkipped) {
    test::RedisServer redis;
    ASSERT_TRUE(redis.Ready()) << redis.Log();
    auto directory = ConnectTo(redis);
    std::string error;
    ASSERT_TRUE(directory->Publish({"good", "a:1", 0, 0}, 3000, error));
    // A plain hiredis connection writes keys directly, so the entries do not pass through Publish.
    redisContext* raw = redisConnect("127.0.0.1", redis.Endpoint().port);
    ASSERT_TRUE(raw && !raw->err);
    // One value is not JSON, one key has a colon inside the host id, which IsPlainHostId refuses,
    // and one has a negative load. redisCommand splits its text at spaces, so the values contain
    // none.
    for (const char* command :
         {"SET kestrel:kestrel:host:broken {nope",
          "SET kestrel:kestrel:host:bad:id {\"address\":\"a:2\",\"load\":1,\"rooms\":0}",
          "SET kestrel:kestrel:host:neg {\"address\":\"a:2\",\"load\":-1,\"rooms\":0}"})
        freeReplyObject(redisCommand(raw, command));
    redisFree(raw);
    const auto hosts = directory->LiveHosts(error);
    // Bad neighbours must not turn the whole read into a failure: the list is still returned, with
    // the good host in it.
    ASSERT_TRUE(hosts) << error;
    ASSERT_EQ(hosts->size(), 1u);
    EXPECT_EQ((*hosts)[0].hostId, "good");
}

TEST(RedisHostDirectory, NoRedisGivesAReasonAndALostOneComesBackOnTheNextCall) {
    std::string error;
    // A port that was just free has no listener, so the connection is refused quickly. The reason
    // must name the server it tried.
    EXPECT_FALSE(RedisHostDirectory::Connect({"127.0.0.1", test::FreeTcpPort(), ""}, "kestrel", error));
    EXPECT_NE(error.find("Redis at 127.0.0.1:"), std::string::npos) << error;

    auto redis = std::make_unique<test::RedisServer>();
    ASSERT_TRUE(redis->Ready()) << redis->Log();
    auto directory = ConnectTo(*redis);
    redis->Stop();
    // The directory object outlives its server from here on. Both calls have to report failure
    // through their return value, and LiveHosts gives no list instead of an empty one, so an
    // outage can be told from a directory without hosts.
    EXPECT_FALSE(directory->Publish({"h1", "a:1", 0, 0}, 3000, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(directory->LiveHosts(error));

    // Read before reset destroys the server object. The new server must take the same port,
    // because the directory keeps the endpoint it was connected with.
    const std::uint16_t port = redis->Endpoint().port;
    redis.reset();
    test::RedisServer again(port);
    ASSERT_TRUE(again.Ready()) << again.Log();
    EXPECT_TRUE(directory->Publish({"h1", "a:1", 0, 0}, 3000, error)) << error;
    // The second server starts with no data, so the one host listed is the one just published over
    // the restored connection.
    EXPECT_EQ(directory->LiveHosts(error)->size(), 1u);
}

TEST(RedisHostDirectory, APasswordProtectedRedisTakesOnlyTheRightPassword) {
    test::RedisServer redis(test::FreeTcpPort(), "s3cret-pass");
    ASSERT_TRUE(redis.Ready()) << redis.Log();
    std::string error;
    // A copy, so changing its password leaves the server's own endpoint intact for ConnectTo
    // below.
    RedisEndpoint endpoint = redis.Endpoint();
    // No password and a wrong one must both fail in Connect itself, not at the first later
    // command.
    for (const char* wrong : {"", "guess"}) {
        endpoint.password = wrong;
        EXPECT_FALSE(RedisHostDirectory::Connect(endpoint, "kestrel", error)) << wrong;
        EXPECT_NE(error.find("Redis at"), std::string::npos) << error;
    }
    auto directory = ConnectTo(redis);
    EXPECT_TRUE(directory->Publish({"h1", "a:1", 0, 0}, 3000, error)) << error;
}

}  // namespace
}  // namespace kestrel::rooms
