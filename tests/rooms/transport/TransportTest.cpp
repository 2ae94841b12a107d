/*
 * Exercises the transport end to end over real loopback sockets: delivery and order on both
 * channels, size limits, departures, refusals, timeouts, reused slots and junk datagrams. A test
 * usually joins clients, sends, then pumps the net until an event count is reached and inspects
 * the recorded events. Sends and disconnects act on the other end only while the net is pumped, so
 * the order of sending, pumping and checking matters. Client indexes follow the order of joining,
 * with the first client at 0.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "LoopbackNet.h"

namespace kestrel::rooms {
namespace {

using test::Bytes;
using test::LoopbackNet;
using test::Text;

// Carries a number as a four-byte payload in the machine's own byte order, which is enough because
// both ends run in this process. IndexOf reverses it and needs a payload of at least four bytes.
std::vector<std::uint8_t> Index(std::uint32_t i) {
    std::vector<std::uint8_t> bytes(4);
    std::memcpy(bytes.data(), &i, 4);
    return bytes;
}

std::uint32_t IndexOf(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t i = 0;
    std::memcpy(&i, bytes.data(), 4);
    return i;
}

TEST(Transport, ExchangesMessagesBothWaysOnBothChannels) {
    LoopbackNet net;
    const PeerId peer = net.Join();
    ASSERT_EQ(net.clientEvents[0].front().type, TransportEventType::Connected);
    EXPECT_EQ(net.Server().PeerCount(), 1u);

    // Finds the first message on a channel. The pointer leads into the event list itself, so it is
    // good only until the next pump, which may make the list grow and move.
    const auto onChannel = [](const std::vector<TransportEvent>& events, Channel channel) -> const TransportEvent* {
        for (const TransportEvent& e : events) {
            if (e.type == TransportEventType::Received && e.channel == channel) return &e;
        }
        return nullptr;
    };
    for (Channel channel : {Channel::Reliable, Channel::Unreliable}) {
        SCOPED_TRACE(static_cast<int>(channel));
        // Unreliable may drop even on loopback: send again until one arrives.
        ASSERT_TRUE(net.PumpUntil([&] {
            // The condition also does the sending: each round without a message in both directions
            // sends one more each way. Several copies may therefore arrive, and the checks below
            // read only the first.
            if (onChannel(net.serverEvents, channel) != nullptr && onChannel(net.clientEvents[0], channel) != nullptr) return true;
            EXPECT_TRUE(net.Client(0).Send(channel, Bytes("up")));
            EXPECT_TRUE(net.Server().Send(peer, channel, Bytes("down")));
            return false;
        }));
        const TransportEvent* up = onChannel(net.serverEvents, channel);
        EXPECT_EQ(up->peer, peer);
        EXPECT_EQ(Text(up->payload), "up");
        EXPECT_EQ(Text(onChannel(net.clientEvents[0], channel)->payload), "down");
    }

    // One byte over the default limit, which FastConfig leaves unchanged, so each sender refuses
    // it at once. Exactly the limit is still accepted below.
    const std::vector<std::uint8_t> oversized(TransportConfig{}.maxMessageBytes + 1, 7);
    EXPECT_FALSE(net.Client(0).Send(Channel::Reliable, oversized));
    EXPECT_FALSE(net.Server().Send(peer, Channel::Reliable, oversized));
    const std::vector<std::uint8_t> largest(TransportConfig{}.maxMessageBytes, 7);
    ASSERT_TRUE(net.Server().Send(peer, Channel::Reliable, largest));
    // Fragmented on the way and put together again.
    EXPECT_TRUE(net.PumpUntil([&] { return !net.clientEvents[0].empty() && net.clientEvents[0].back().payload == largest; }));
}

TEST(Transport, ReliableChannelKeepsTheOrderOfAThousandMessagesHandedOverInBoundedBatches) {
    ServerConfig config = LoopbackNet::FastServerConfig();
    // With 1000 messages coming up, a cap of 64 means at least 16 Service calls, since 15 times 64
    // is only 960.
    config.transport.maxEventsPerService = 64;
    LoopbackNet net(config);
    const PeerId peer = net.Join();
    constexpr std::uint32_t kCount = 1000;
    // Everything is queued in both directions before the first pump, which builds the backlog
    // needed to fill whole batches.
    for (std::uint32_t i = 0; i < kCount; ++i) {
        ASSERT_TRUE(net.Client(0).Send(Channel::Reliable, Index(i)));
        ASSERT_TRUE(net.Server().Send(peer, Channel::Reliable, Index(i)));
    }
    ASSERT_TRUE(net.PumpUntil([&] {
        // Compares for equality, so the wait ends at exactly 1000 on both sides. The Connected
        // events are of another type and do not count.
        return net.CountServer(TransportEventType::Received) == kCount && net.CountClient(0, TransportEventType::Received) == kCount;
    }));
    const auto up = net.ServerEvents(TransportEventType::Received);
    const auto down = net.ClientEvents(0, TransportEventType::Received);
    for (std::uint32_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(IndexOf(up[i].payload), i);
        ASSERT_EQ(IndexOf(down[i].payload), i);
    }
    // Equality shows two things: the cap was never exceeded, and at least one batch really reached
    // it. A smaller value would mean that the limit was not put to the test.
    EXPECT_EQ(net.largestServerBatch, 64u);
}

TEST(Transport, AMessageOverTheServersLimitIsNeverDelivered) {
    LoopbackNet net;
    net.Join();
    TransportConfig bigger = LoopbackNet::FastConfig();
    // The raised limit is the client's own, 65536 bytes, so its Send accepts the 20480 bytes
    // below. The server keeps its default, and so the refusal has to happen on the receiving side.
    bigger.maxMessageBytes = 64 * 1024;
    const PeerId sender = net.Join(bigger);
    // Client 1 is the one that joined second, with the bigger limit; client 0 is an ordinary peer
    // whose message must still get through.
    ASSERT_TRUE(net.Client(1).Send(Channel::Reliable, std::vector<std::uint8_t>(20 * 1024, 1)));
    ASSERT_TRUE(net.Client(0).Send(Channel::Reliable, Bytes("small")));
    // Waiting for the disconnect rather than for a message gives the big one the whole life of its
    // connection to turn up wrongly.
    ASSERT_TRUE(net.PumpUntil([&] { return net.CountServer(TransportEventType::Disconnected) == 1; }));
    const auto received = net.ServerEvents(TransportEventType::Received);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Text(received.front().payload), "small");
    EXPECT_EQ(net.ServerEvents(TransportEventType::Disconnected).front().peer, sender) << "its fragments are refused until it times out";
    EXPECT_EQ(net.Server().PeerCount(), 1u);
}

TEST(Transport, UnreliableChannelNeverDeliversAnOlderMessageAfterANewerOne) {
    LoopbackNet net;
    net.Join();
    for (std::uint32_t i = 0; i < 300; ++i) {
        ASSERT_TRUE(net.Client(0).Send(Channel::Unreliable, Index(i)));
        // Pumps for about 2 ms at 0, 50, 100, 150, 200 and 250, so the messages travel in several
        // bursts. The condition that stays false turns PumpUntil into a plain wait.
        if (i % 50 == 0) net.PumpUntil([] { return false; }, std::chrono::milliseconds(2));
    }
    // The result is ignored because this channel may lose messages. If all 300 arrive the wait
    // ends early, otherwise it lasts half a second.
    net.PumpUntil([&] { return net.CountServer(TransportEventType::Received) == 300; }, std::chrono::milliseconds(500));
    const auto received = net.ServerEvents(TransportEventType::Received);
    ASSERT_FALSE(received.empty());
    for (std::size_t i = 1; i < received.size(); ++i) {
        // Strictly less, so a message delivered twice fails as well as one out of order. Gaps are
        // fine: 3, 7, 8 passes, while 3, 8, 7 does not.
        EXPECT_LT(IndexOf(received[i - 1].payload), IndexOf(received[i].payload));
        EXPECT_EQ(received[i].channel, Channel::Unreliable);
    }
}

TEST(Transport, DisconnectCauseReachesTheOtherSideAfterWhatWasQueued) {
    // The client leaves: its last reliable messages arrive before the departure.
    {
        LoopbackNet net;
        net.Join();
        for (std::uint32_t i = 0; i < 20; ++i) ASSERT_TRUE(net.Client(0).Send(Channel::Reliable, Index(i)));
        net.Client(0).Disconnect(DisconnectCause::ClientRequested);
        // Nothing has been pumped since the disconnect, yet new messages are refused from that
        // call on, while the 20 already queued still go out.
        EXPECT_FALSE(net.Client(0).Send(Channel::Reliable, Index(99)));
        ASSERT_TRUE(net.PumpUntil([&] {
            return net.CountServer(TransportEventType::Disconnected) == 1 && net.CountClient(0, TransportEventType::Disconnected) == 1;
        }));
        ASSERT_EQ(net.serverEvents.size(), 22u);  // connected, 20 messages, disconnected
        // Entry 0 is the connect and entries 1 to 20 hold the numbers 0 to 19, so entry 20 is the
        // last message and the disconnect follows it.
        EXPECT_EQ(IndexOf(net.serverEvents[20].payload), 19u);
        EXPECT_EQ(net.serverEvents.back().cause, DisconnectCause::ClientRequested);
        EXPECT_EQ(net.clientEvents[0].back().cause, DisconnectCause::ClientRequested);
        EXPECT_EQ(net.Server().PeerCount(), 0u);
    }
    // The server sends someone away.
    {
        LoopbackNet net;
        const PeerId peer = net.Join();
        const PeerId other = net.Join();
        ASSERT_TRUE(net.Server().Send(peer, Channel::Reliable, Bytes("bye")));
        net.Server().Disconnect(peer, DisconnectCause::Kicked);
        // The server treats the peer as gone right after the call, before its own Disconnected
        // event and before the client has heard of it. The queued "bye" is still delivered.
        EXPECT_FALSE(net.Server().IsConnected(peer));
        ASSERT_TRUE(net.PumpUntil([&] { return net.CountClient(0, TransportEventType::Disconnected) == 1; }));
        ASSERT_EQ(net.CountClient(0, TransportEventType::Received), 1u);
        EXPECT_EQ(net.clientEvents[0].back().cause, DisconnectCause::Kicked);
        // The side that disconnects also gets an event for it, carrying the cause it gave.
        ASSERT_TRUE(net.PumpUntil([&] { return net.CountServer(TransportEventType::Disconnected) == 1; }));
        EXPECT_EQ(net.ServerEvents(TransportEventType::Disconnected).front().cause, DisconnectCause::Kicked);
        EXPECT_TRUE(net.Server().IsConnected(other));
        EXPECT_EQ(net.Client(1).State(), ClientState::Connected);
    }
    // The server stops.
    {
        LoopbackNet net;
        net.Join();
        // Destroys the server transport, and only the client is serviced from here on. The cause
        // checked below differs from Timeout, so the client must have been told of the shutdown
        // and not merely have missed the server.
        net.StopServer();
        ASSERT_TRUE(net.PumpUntil([&] { return net.CountClient(0, TransportEventType::Disconnected) == 1; }));
        EXPECT_EQ(net.clientEvents[0].back().cause, DisconnectCause::ServerShutdown);
    }
}

TEST(Transport, RefusedConnectsSayWhy) {
    struct Case {
        const char* name;
        std::size_t maxPeers;
        std::uint32_t clientVersion;
        DisconnectCause cause;
    };
    // Each case differs from a good connect in one respect. In the first, the limit of one peer is
    // used up by the client that joins before; in the second there is room for 8 but the version
    // is one lower.
    for (const Case& c : {Case{"full", 1, TransportConfig{}.protocolVersion, DisconnectCause::ServerFull},
                         Case{"old client", 8, TransportConfig{}.protocolVersion - 1, DisconnectCause::VersionMismatch}}) {
        SCOPED_TRACE(c.name);
        ServerConfig config = LoopbackNet::FastServerConfig();
        config.maxPeers = c.maxPeers;
        LoopbackNet net(config);
        net.Join();
        TransportConfig refused = LoopbackNet::FastConfig();
        refused.protocolVersion = c.clientVersion;
        // Uses AddClient because Join would throw for a client that never gets connected.
        const std::size_t i = net.AddClient(refused);
        ASSERT_TRUE(net.PumpUntil([&] { return net.CountClient(i, TransportEventType::Disconnected) == 1; }));
        EXPECT_EQ(net.ClientEvents(i, TransportEventType::Disconnected).front().cause, c.cause);
        // The one Connected event belongs to the first client, so a refused client leaves no trace
        // in the server's events or its peer count.
        EXPECT_EQ(net.CountServer(TransportEventType::Connected), 1u) << "never reported to the server's caller";
        EXPECT_EQ(net.Server().PeerCount(), 1u);
        EXPECT_EQ(net.Client(0).State(), ClientState::Connected);
    }
}

TEST(Transport, APeerThatStopsAnsweringTimesOut) {
    // The client goes quiet: the server gives up on it.
    {
        LoopbackNet net;
        net.Join();
        net.Join();
        // A muted client keeps its socket but is no longer serviced, so it answers nothing and
        // sends no farewell. That is what sets this apart from a client that leaves.
        net.muted[0] = true;
        // FastConfig bounds the timeout to between 300 and 800 ms, well inside the pump's default
        // limit of five seconds.
        ASSERT_TRUE(net.PumpUntil([&] { return net.CountServer(TransportEventType::Disconnected) == 1; }));
        EXPECT_EQ(net.ServerEvents(TransportEventType::Disconnected).front().cause, DisconnectCause::Timeout);
        EXPECT_EQ(net.Client(1).State(), ClientState::Connected);
    }
    // The server goes quiet: the client gives up on it.
    {
        LoopbackNet net;
        net.Join();
        net.serverMuted = true;
        ASSERT_TRUE(net.PumpUntil([&] { return net.CountClient(0, TransportEventType::Disconnected) == 1; }));
        EXPECT_EQ(net.clientEvents[0].back().cause, DisconnectCause::Timeout);
    }
    // Nobody listens at all.
    {
        LoopbackNet net;
        // Takes the port of a server that is then stopped, which gives a port number that was
        // valid a moment ago and that this net no longer listens on.
        const std::uint16_t port = net.Server().Port();
        net.StopServer();
        std::string error;
        auto client = ClientTransport::Connect("127.0.0.1", port, LoopbackNet::FastConfig(), error);
        // Connect only starts the attempt, so it succeeds even with nobody there; the failure
        // arrives later as an event.
        ASSERT_NE(client, nullptr) << error;
        std::vector<TransportEvent> events;
        // Stops as soon as the state leaves Connecting, so the events are read right after the
        // Service call that reported the failure.
        for (int round = 0; round < 3000 && client->State() == ClientState::Connecting; ++round) client->Service(1, events);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events.front().cause, DisconnectCause::ConnectFailed);
    }
}

TEST(Transport, AHandleOfAGoneConnectionDoesNotReachTheNextOneInItsSlot) {
    LoopbackNet net;
    const PeerId first = net.Join();
    net.DropClient(0);
    ASSERT_TRUE(net.PumpUntil([&] { return net.CountServer(TransportEventType::Disconnected) == 1; }));
    const PeerId second = net.Join();
    // The test means something only if the slot really was reused, hence the assertion. With equal
    // slots, the handles have to differ in something else for the stale one to be told apart.
    ASSERT_EQ(second.slot, first.slot);
    EXPECT_FALSE(net.Server().Send(first, Channel::Reliable, Bytes("stale")));
    EXPECT_FALSE(net.Server().IsConnected(first));
    // Disconnecting through the stale handle must do nothing; matching by slot alone would throw
    // out the second client.
    net.Server().Disconnect(first, DisconnectCause::Kicked);
    EXPECT_TRUE(net.Server().IsConnected(second));
}

TEST(Transport, OneSendReachesEveryPeerNamedAndSkipsTheGoneOnes) {
    LoopbackNet net;
    // A braced list is evaluated from left to right, so peers[i] is the server's handle for
    // Client(i).
    const std::vector<PeerId> peers = {net.Join(), net.Join(), net.Join()};
    net.DropClient(1);
    // Until the server has noticed the loss it would still count the peer, and the sends below
    // would not return 2.
    ASSERT_TRUE(net.PumpUntil([&] { return net.CountServer(TransportEventType::Disconnected) == 1; }));
    // The gone one is skipped, the others each get the one packet, on both channels.
    EXPECT_EQ(net.Server().Send(peers, Channel::Reliable, Bytes("to all")), 2u);
    ASSERT_TRUE(net.PumpUntil([&] {
        if (net.CountClient(0, TransportEventType::Received) >= 2 && net.CountClient(2, TransportEventType::Received) >= 2) return true;
        EXPECT_EQ(net.Server().Send(peers, Channel::Unreliable, Bytes("moved")), 2u);  // may drop: again until both arrive
        return false;
    }));
    // Client 1 was dropped, so only its two neighbours are checked. The reliable text must be
    // there exactly once, the unreliable one at least once because it may have been sent in
    // several rounds.
    for (std::size_t i : {0u, 2u}) {
        std::vector<std::string> texts;
        for (const TransportEvent& e : net.ClientEvents(i, TransportEventType::Received)) texts.push_back(Text(e.payload));
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "to all"), 1) << "client " << i;
        EXPECT_GE(std::count(texts.begin(), texts.end(), "moved"), 1) << "client " << i;
    }
    // A list that names only gone peers is no error: the count of peers reached is simply 0.
    EXPECT_EQ(net.Server().Send(std::vector<PeerId>{peers[1]}, Channel::Reliable, Bytes("nobody")), 0u);
}

TEST(Transport, MalformedDatagramsLeaveTheOtherPeersAlone) {
    LoopbackNet net;
    const PeerId a = net.Join();
    const PeerId b = net.Join();

    // A plain UDP socket has a port of its own, so the server sees these datagrams come from an
    // address that belongs to neither client.
    const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(net.Server().Port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The fixed seed makes the same junk on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    // Sizes at the edges come first: an empty datagram, which UDP allows, then one byte, two bytes
    // and 1400. The two headers that follow write the slot high byte first, so slot 258 would
    // become 1, 2.
    std::vector<std::vector<std::uint8_t>> junk = {{}, {0}, {0xFF, 0xFF}, std::vector<std::uint8_t>(1400, 0xAB)};
    // Headers naming the connected peers' slots, from an address that is not theirs.
    for (std::uint16_t slot : {a.slot, b.slot}) junk.push_back({static_cast<std::uint8_t>(slot >> 8), static_cast<std::uint8_t>(slot), 0, 0, 1, 2, 3, 4, 6, 0xFF, 0, 1});
    for (int i = 0; i < 200; ++i) {
        // The remainder is 0 to 299, which gives lengths from 1 to 300. With the six made by hand,
        // 206 datagrams are sent.
        std::vector<std::uint8_t> datagram(1 + rng() % 300);
        for (auto& byte : datagram) byte = static_cast<std::uint8_t>(rng());
        junk.push_back(std::move(datagram));
    }
    for (const auto& datagram : junk) {
        ::sendto(sock, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    ::close(sock);

    // Gives the server 100 ms to take in the junk while both clients go on being serviced.
    net.PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    // Emptying the list drops the two Connected events, so the total checked at the end covers
    // only what comes after this point: one message from each client.
    net.serverEvents.clear();
    for (std::size_t i = 0; i < 2; ++i) ASSERT_TRUE(net.Client(i).Send(Channel::Reliable, Bytes("still here")));
    ASSERT_TRUE(net.Server().Send(a, Channel::Reliable, Bytes("a")));
    ASSERT_TRUE(net.Server().Send(b, Channel::Reliable, Bytes("b")));
    ASSERT_TRUE(net.PumpUntil([&] {
        return net.CountServer(TransportEventType::Received) == 2 && net.CountClient(0, TransportEventType::Received) == 1 &&
               net.CountClient(1, TransportEventType::Received) == 1;
    }));
    EXPECT_EQ(net.serverEvents.size(), 2u) << "no connect, disconnect or message came of the junk";
    EXPECT_EQ(net.Server().PeerCount(), 2u);
}

}  // namespace
}  // namespace kestrel::rooms
