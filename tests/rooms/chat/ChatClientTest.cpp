/*
 * Runs real chat clients against a real server over the loopback address, all on the test's own
 * thread. Nothing moves unless it is serviced, so the tests call client methods and then pump both
 * sides until a recorded event or a log line shows the expected result. Clients report through a
 * Recorder, the server through a RecordingChatLog. Link tokens are signed with the key the server
 * was created with, which is why the server accepts them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rooms/chat/ChatServer.h"
#include "rooms/chatclient/ChatClient.h"
#include "rooms/token/LinkToken.h"
#include "tests/rooms/chat/RecordingChatLog.h"

namespace kestrel::rooms {
namespace {

constexpr char kApp[] = "kestrel";

// Turns callbacks into strings so that a test can compare their exact order. Chat texts are kept
// apart from state events. A Recorder must outlive its client, so tests declare it first.
struct Recorder : ChatClientListener {
    void OnChatStateChange(ChatState state) override { events.push_back(std::string("state ") + ChatStateName(state)); }
    void OnConnected() override { events.push_back("connected"); }
    void OnDisconnected(DisconnectCause cause) override {
        events.push_back(std::string("disconnected ") + DisconnectCauseName(cause));
    }
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override {
        // The two lists run in parallel: results[i] belongs to channels[i].
        for (std::size_t i = 0; i < channels.size(); ++i) events.push_back("subscribed " + channels[i] + (results[i] ? " yes" : " no"));
    }
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders, const std::vector<std::string>& messages) override {
        for (std::size_t i = 0; i < messages.size(); ++i) texts.push_back(senders[i] + ": " + messages[i]);
    }
    std::vector<std::string> events;
    std::vector<std::string> texts;
};

// Builds the JSON by hand, giving {"actorId":1,"message":"hi"} for 1 and hi. Nothing is escaped,
// so words must not contain quotes or backslashes.
std::string Text(std::int32_t actor, const std::string& words) {
    return R"({"actorId":)" + std::to_string(actor) + R"(,"message":")" + words + R"("})";
}

class ChatClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        server = ChatServer::Create({}, {kApp, {}}, key, log, error);
        // A fatal failure in SetUp keeps the test body from running, so tests can use server
        // without checking it.
        ASSERT_TRUE(server) << error;
    }

    std::unique_ptr<ChatClient> MakeClient(Recorder& recorder) {
        return std::make_unique<ChatClient>(recorder, "127.0.0.1", server->Port());
    }

    // Services the server and the clients until done holds, bounded in rounds and time.
    bool PumpUntil(const std::vector<ChatClient*>& clients, const std::function<bool()>& done) {
        // The steady clock keeps the deadline right if the system time is changed during a run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int round = 0; round < 2000 && std::chrono::steady_clock::now() < deadline; ++round) {
            // Tested before servicing, so a condition that already holds costs no round.
            if (done()) return true;
            if (server) server->Service(1);
            for (ChatClient* client : clients) client->Service();
        }
        // Catches a condition that came true in the last round.
        return done();
    }

    // A token is bound to a room and an actor and carries an absolute expiry, hence the system
    // clock. The 60 seconds are far longer than one pump's 5.
    ChatChannelLink Link(const std::string& room, std::int32_t actor) const {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
        return {room, IssueLinkToken(key, {room, actor, now.count() + 60'000})};
    }

    // Matches whole entries, unlike the log's Has, which looks for a part of a line.
    static bool Has(const std::vector<std::string>& items, const std::string& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    // Members are destroyed in reverse order, so the server goes before the key and the log it was
    // created with.
    LinkKey key = LinkKey::Random();
    test::RecordingChatLog log;
    std::unique_ptr<ChatServer> server;
};

TEST_F(ChatClientTest, ASubscribeAskedBeforeConnectingIsSentOnceConnectedAndThePublisherHearsItself) {
    Recorder ana;
    auto client = MakeClient(ana);
    // A subscription is remembered until the connection is up, while a publish at this point is
    // refused and not kept.
    EXPECT_TRUE(client->Subscribe({Link("r1", 1)}));
    EXPECT_FALSE(client->Publish("r1", Text(1, "too early")));
    ASSERT_TRUE(client->Connect(kApp, "1", "Ana"));
    // A second Connect is refused while the first is still under way.
    EXPECT_FALSE(client->Connect(kApp, "1", "Ana"));
    EXPECT_TRUE(ana.events.empty());  // callbacks wait for Service

    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return Has(ana.events, "subscribed r1 yes"); }));
    const std::vector<std::string> expected = {"state Connecting", "state Authenticating", "state Connected", "connected",
                                               "subscribed r1 yes"};
    EXPECT_EQ(ana.events, expected);

    EXPECT_TRUE(client->Publish("r1", Text(1, "hi")));
    // Publishing needs a subscription to that very channel, and r9 has none.
    EXPECT_FALSE(client->Publish("r9", Text(1, "not mine")));
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return !ana.texts.empty(); }));
    EXPECT_EQ(ana.texts, std::vector<std::string>{"Ana: " + Text(1, "hi")});

    // Nothing more arrives: servicing again raises nothing.
    for (int i = 0; i < 10; ++i) client->Service();
    EXPECT_EQ(ana.events.size(), expected.size());
    EXPECT_EQ(ana.texts.size(), 1u);
}

TEST_F(ChatClientTest, AJoinerGetsTheHistoryAndKeepsOnlyItsMessageLimit) {
    Recorder ana;
    Recorder bo;
    auto first = MakeClient(ana);
    auto second = MakeClient(bo);
    first->Subscribe({Link("r1", 1)});
    first->Connect(kApp, "1", "Ana");
    // The channel appears once the subscription is confirmed; publishing earlier would return
    // false.
    ASSERT_TRUE(PumpUntil({first.get()}, [&] { return first->Channel("r1") != nullptr; }));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(first->Publish("r1", Text(1, "m" + std::to_string(i))));
    ASSERT_TRUE(PumpUntil({first.get()}, [&] { return ana.texts.size() == 5; }));

    second->Connect(kApp, "1", "Bo");
    // Here the subscription is asked after Connect but before the connection is up, the reverse of
    // Ana's order; both must work.
    second->Subscribe({Link("r1", 2)});
    // Bo joined after the five messages were sent, so these texts come from the channel's history,
    // oldest first.
    ASSERT_TRUE(PumpUntil({first.get(), second.get()}, [&] { return bo.texts.size() == 5; }));
    EXPECT_EQ(bo.texts.front(), "Ana: " + Text(1, "m0"));
    EXPECT_EQ(bo.texts.back(), "Ana: " + Text(1, "m4"));

    ASSERT_TRUE(second->SetMessageLimit("r1", 3));
    // Lowering the limit trims at once, without a Service call: of m0 to m4 only m2, m3 and m4
    // remain. The texts already handed to the listener are not affected.
    EXPECT_EQ(second->Channel("r1")->messages.size(), 3u);
    EXPECT_EQ(second->Channel("r1")->messages.front(), Text(1, "m2"));
    ASSERT_TRUE(second->Publish("r1", Text(2, "hello")));
    ASSERT_TRUE(PumpUntil({first.get(), second.get()}, [&] { return bo.texts.size() == 6 && ana.texts.size() == 6; }));
    // The new message pushes out m2, so the count stays at 3.
    EXPECT_EQ(second->Channel("r1")->messages.size(), 3u);
    EXPECT_EQ(second->Channel("r1")->senders.back(), "Bo");
    EXPECT_EQ(ana.texts.back(), "Bo: " + Text(2, "hello"));
}

TEST_F(ChatClientTest, AReplacedClientLeavesCleanlyAndTheSameUserIdStaysConnected) {
    Recorder old;
    Recorder fresh;
    auto replaced = MakeClient(old);
    auto replacement = MakeClient(fresh);
    replaced->Connect(kApp, "1", "Ana");
    replacement->Connect(kApp, "1", "Ana");
    ASSERT_TRUE(PumpUntil({replaced.get(), replacement.get()},
                          [&] { return replaced->State() == ChatState::Connected && replacement->State() == ChatState::Connected; }));
    replaced.reset();
    // Destroying the client must tell the server, which logs it as a requested leave and not as a
    // lost connection.
    ASSERT_TRUE(PumpUntil({replacement.get()}, [&] { return log.Has("left (ClientRequested)"); }));
    EXPECT_EQ(replacement->State(), ChatState::Connected);
    // Sessions are not merged by user id, so only the destroyed client's session is gone.
    EXPECT_EQ(server->Core().SessionCount(), 1u);

    server->Shutdown(100);  // the client is not serviced meanwhile: its goodbye waits
    ASSERT_TRUE(PumpUntil({replacement.get()}, [&] { return Has(fresh.events, "disconnected ServerShutdown"); }));
    EXPECT_EQ(replacement->State(), ChatState::Disconnected);
}

TEST_F(ChatClientTest, AWrongTokenIsRefusedAndPublishingThereIsNotQueued) {
    Recorder ana;
    auto client = MakeClient(ana);
    client->Connect(kApp, "1", "Ana");
    // The second link offers r2's token for r1. Each channel gets its own result, so the bad token
    // does not spoil the valid subscription in the same request.
    client->Subscribe({Link("r2", 1), {"r1", Link("r2", 1).linkToken}});
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return Has(ana.events, "subscribed r1 no"); }));
    EXPECT_TRUE(Has(ana.events, "subscribed r2 yes"));
    // The refusal is known on the client's side, so the call itself returns false.
    EXPECT_FALSE(client->Publish("r1", Text(1, "hi")));
    EXPECT_TRUE(client->Publish("r2", Text(1, "hi")));
}

// The game replaces its chat client from inside a callback: the calls after it must not run.
TEST_F(ChatClientTest, AListenerMayDestroyTheClientInsideACallback) {
    struct Replacer : Recorder {
        void OnConnected() override {
            Recorder::OnConnected();
            // Destroys the client while its own Service call is still on the stack; Service must
            // touch no member once this callback returns.
            owner->reset();
        }
        std::unique_ptr<ChatClient>* owner = nullptr;
    } ana;
    auto client = MakeClient(ana);
    // Has to be set before the first Service call, since OnConnected uses the pointer unchecked.
    ana.owner = &client;
    client->Subscribe({Link("r1", 1)});
    client->Connect(kApp, "1", "Ana");
    // PumpUntil takes raw pointers, which would dangle once the callback resets the client. This
    // loop checks the unique_ptr itself before each round.
    for (int round = 0; round < 2000 && client; ++round) {
        server->Service(1);
        client->Service();
    }
    ASSERT_FALSE(client);
    // The subscription queued before Connect must raise no further event after the client is gone.
    EXPECT_EQ(ana.events.back(), "connected");
    // Only the server is left to service, and it still has to see the client leave.
    ASSERT_TRUE(PumpUntil({}, [&] { return log.Has("left (ClientRequested)"); }));
}

}  // namespace
}  // namespace kestrel::rooms
