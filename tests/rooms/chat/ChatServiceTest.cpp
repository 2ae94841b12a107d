/*
 * Drives ChatService directly, without sockets or real time. A test hands in a session id, a
 * message and a made-up time, and gets back a ChatOutput listing the messages to send, their
 * recipients and the sessions to disconnect. The fixture builds requests with the protocol's
 * writers and decodes replies with its readers. Sessions have to be opened and greeted through
 * Connect before they can subscribe, and a channel must be subscribed to before it takes a
 * publish. Time moves only through Advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms/chat/ChatService.h"
#include "rooms/ops/ChatOps.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/protocol/MessageEncoder.h"
#include "tests/rooms/chat/RecordingChatLog.h"

namespace kestrel::rooms {
namespace {

constexpr char kApp[] = "kestrel";
// A fixed wall-clock base keeps token expiry and message times independent of the machine's clock.
constexpr std::int64_t kUnixStart = 1'800'000'000'000;

std::string Text(std::int32_t actor, const std::string& words) {
    return R"({"actorId":)" + std::to_string(actor) + R"(,"message":")" + words + R"("})";
}

class ChatServiceTest : public ::testing::Test {
protected:
    // Both clocks advance together: at the start this is 1000 steady and kUnixStart + 1000 wall
    // time.
    ChatTime Now() const { return {steadyMs, kUnixStart + steadyMs}; }
    void Advance(std::int64_t ms) { steadyMs += ms; }

    // Starts from an empty output each time, so the result holds only what this one message
    // caused.
    ChatOutput Receive(ChatSessionId id, const Message& message) {
        ChatOutput out;
        service.Receive(id, message, Now(), out);
        return out;
    }

    // Gives each session a new id, even for a user name already in use. at(0) throws on an empty
    // output, so a missing Accept fails the test instead of reading out of bounds.
    ChatSessionId Connect(const std::string& user) {
        const ChatSessionId id = nextId++;
        service.Open(id, Now());
        const ChatOutput out = Receive(id, WriteHello({kRoomsProtocolVersion, kApp, user}));
        EXPECT_EQ(out.messages.at(0).message.opCode, static_cast<std::uint16_t>(OpCode::Accept));
        EXPECT_TRUE(out.disconnects.empty());
        return id;
    }

    // The expiry is absolute, counted from the test's current time, so a token should be made
    // after any Advance. A negative validMs gives one that has already expired.
    std::string Token(const std::string& room, std::int32_t actor, std::int64_t validMs = 60'000) const {
        return IssueLinkToken(key, {room, actor, kUnixStart + steadyMs + validMs});
    }

    ChatOutput Subscribe(ChatSessionId id, const std::string& room, const std::string& token, std::int32_t history = 50) {
        return Receive(id, WriteChatSubscribe({{room}, {token}, history}, 7));
    }
    ChatOutput Publish(ChatSessionId id, const std::string& room, const std::string& text) {
        return Receive(id, WriteChatPublish({room, text}, 9));
    }

    // Every message of an op the output sends to id, in order.
    static std::vector<Message> To(const ChatOutput& out, ChatSessionId id, OpCode op) {
        std::vector<Message> found;
        // One output item can address several sessions, so it counts for id wherever id stands in
        // the recipient list.
        for (const ChatOutbound& item : out.messages)
            if (item.message.opCode == static_cast<std::uint16_t>(op) && std::find(item.to.begin(), item.to.end(), id) != item.to.end())
                found.push_back(item.message);
        return found;
    }
    // Joins the entries of several ChatMessages into one list, because a long history may arrive
    // in more than one message. The readers return a false value on success.
    static std::vector<ChatEntry> Entries(const ChatOutput& out, ChatSessionId id) {
        std::vector<ChatEntry> entries;
        for (const Message& m : To(out, id, OpCode::ChatMessages)) {
            ChatBatch batch;
            EXPECT_FALSE(ReadChatMessages(m, batch));
            entries.insert(entries.end(), batch.messages.begin(), batch.messages.end());
        }
        return entries;
    }
    static std::vector<bool> Results(const ChatOutput& out, ChatSessionId id) {
        ChatSubscribedReply reply;
        const auto replies = To(out, id, OpCode::ChatSubscribed);
        // ASSERT macros need a function returning void, so the count is only expected here and the
        // access below is guarded. Without a reply the result is empty and the caller's comparison
        // fails.
        EXPECT_EQ(replies.size(), 1u);
        if (!replies.empty()) {
            EXPECT_FALSE(ReadChatSubscribed(replies[0], reply));
        }
        return reply.results;
    }

    // Publishes count messages at the pace the limit allows.
    void PublishMany(ChatSessionId id, const std::string& room, std::int32_t actor, int count) {
        for (int i = 0; i < count; ++i) {
            Advance(500);
            // The publisher receives its own message, so one entry means it was accepted. A failed
            // ASSERT leaves only this helper, not the calling test.
            ASSERT_EQ(Entries(Publish(id, room, Text(actor, "m" + std::to_string(i))), id).size(), 1u) << i;
        }
    }

    // The service is built from key and log, so both must be declared before it.
    LinkKey key = LinkKey::Random();
    test::RecordingChatLog log;
    ChatService service{{kApp, {}}, key, log};
    std::int64_t steadyMs = 1000;
    ChatSessionId nextId = 100;
};

TEST_F(ChatServiceTest, HistoryKeepsTheLastFiftyInArrivalOrderAfterTheConfirmation) {
    const ChatSessionId ana = Connect("Ana");
    ASSERT_EQ(Results(Subscribe(ana, "r1", Token("r1", 1)), ana), std::vector<bool>{true});
    PublishMany(ana, "r1", 1, 60);

    const ChatSessionId bo = Connect("Bo");
    const ChatOutput out = Subscribe(bo, "r1", Token("r1", 2));
    ASSERT_GE(out.messages.size(), 2u);
    EXPECT_EQ(out.messages[0].message.opCode, static_cast<std::uint16_t>(OpCode::ChatSubscribed));
    const std::vector<ChatEntry> history = Entries(out, bo);
    ASSERT_EQ(history.size(), 50u);
    for (std::size_t i = 0; i < history.size(); ++i) {
        // Of m0 to m59 the last fifty are m10 to m59, so entry i carries number i + 10.
        EXPECT_EQ(history[i].text, Text(1, "m" + std::to_string(i + 10)));
        EXPECT_EQ(history[i].userId, "Ana");
        if (i) {
            EXPECT_GT(history[i].messageId, history[i - 1].messageId);
        }
    }

    // Asking for 0 entries gives none; asking for 5 gives the newest five, ending with m59.
    for (const auto& [asked, expected] : std::vector<std::pair<int, std::size_t>>{{0, 0}, {5, 5}}) {
        const ChatSessionId cy = Connect("Cy");
        const std::vector<ChatEntry> some = Entries(Subscribe(cy, "r1", Token("r1", 3), asked), cy);
        ASSERT_EQ(some.size(), expected);
        if (expected) {
            EXPECT_EQ(some.back().text, Text(1, "m59"));
        }
    }
}

TEST_F(ChatServiceTest, LongTextsInHistoryAreSplitIntoMessagesThatFitTheWire) {
    const ChatSessionId ana = Connect("Ana");
    Subscribe(ana, "r1", Token("r1", 1));
    for (int i = 0; i < 50; ++i) {
        Advance(500);
        // Each text is a little over 2000 bytes with its JSON, so the history comes to more than
        // 100,000 bytes.
        ASSERT_EQ(Entries(Publish(ana, "r1", Text(1, std::string(2000, 'a' + i % 26))), ana).size(), 1u);
    }
    const ChatSessionId bo = Connect("Bo");
    const ChatOutput out = Subscribe(bo, "r1", Token("r1", 2));
    std::vector<std::uint8_t> bytes;
    // Encode returns a false value on success, so this shows that each message fits the wire
    // format.
    for (const ChatOutbound& item : out.messages) EXPECT_FALSE(MessageEncoder().Encode(item.message, bytes));
    EXPECT_GT(To(out, bo, OpCode::ChatMessages).size(), 1u);
    // Splitting must neither lose nor repeat an entry.
    EXPECT_EQ(Entries(out, bo).size(), 50u);
}

TEST_F(ChatServiceTest, EverySubscriberThePublisherTooGetsTheMessageWithIdSenderAndTime) {
    const ChatSessionId ana = Connect("Ana");
    const ChatSessionId bo = Connect("Bo");
    const ChatSessionId outsider = Connect("Cy");
    Subscribe(ana, "r1", Token("r1", 1));
    Subscribe(bo, "r1", Token("r1", 2));
    // Cy is connected but in another channel, so the message must not reach that session.
    Subscribe(outsider, "r2", Token("r2", 1));

    const ChatOutput out = Publish(bo, "r1", Text(2, "hi"));
    for (ChatSessionId id : {ana, bo}) {
        const std::vector<ChatEntry> got = Entries(out, id);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].userId, "Bo");
        EXPECT_EQ(got[0].text, Text(2, "hi"));
        // The stamp is the wall time passed in with the publish, not the steady one.
        EXPECT_EQ(got[0].serverTimeMs, Now().unixMs);
        EXPECT_GT(got[0].messageId, 0);
    }
    EXPECT_TRUE(Entries(out, outsider).empty());
}

TEST_F(ChatServiceTest, OnlyAValidTokenOfThatRoomSubscribes) {
    const LinkKey otherKey = LinkKey::Random();
    // Each row spoils one thing: the room, the expiry (1 ms in the past), the signing key or the
    // form. The row with the other key expires 59 seconds after the test's current time, so its
    // expiry cannot be the reason for refusal.
    const struct {
        const char* name;
        std::string token;
    } refused[] = {
        {"another room's token", Token("r2", 1)},
        {"expired", Token("r1", 1, -1)},
        {"signed with another key", IssueLinkToken(otherKey, {"r1", 1, kUnixStart + 60'000})},
        {"garbled", "r1:1:99999999999999:00"},
    };
    for (const auto& c : refused) {
        const ChatSessionId id = Connect("Ana");
        const ChatOutput out = Subscribe(id, "r1", c.token);
        EXPECT_EQ(Results(out, id), std::vector<bool>{false}) << c.name;
        EXPECT_TRUE(To(out, id, OpCode::ChatMessages).empty()) << c.name;
        // A refused subscription leaves no right to publish in that channel either.
        EXPECT_EQ(To(Publish(id, "r1", Text(1, "x")), id, OpCode::ChatPublishFailed).size(), 1u) << c.name;
    }
    // Refused subscriptions must not create the channel.
    EXPECT_EQ(service.ChannelCount(), 0u);
    // Each row causes two refusals, the subscribe and the publish, so four rows give at least 8
    // warnings.
    EXPECT_GE(log.warnings.size(), std::size(refused) * 2);
}

TEST_F(ChatServiceTest, APublishAsAnotherActorReachesNobody) {
    const ChatSessionId ana = Connect("Ana");
    const ChatSessionId bo = Connect("Bo");
    Subscribe(ana, "r1", Token("r1", 1));
    Subscribe(bo, "r1", Token("r1", 2));

    // Ana's token is for actor 1, but the text claims actor 2.
    const ChatOutput out = Publish(ana, "r1", Text(2, "I am Bo"));
    const auto failed = To(out, ana, OpCode::ChatPublishFailed);
    ASSERT_EQ(failed.size(), 1u);
    ChatPublishFailure failure;
    ASSERT_FALSE(ReadChatPublishFailed(failed[0], failure));
    EXPECT_EQ(failure.channel, "r1");
    EXPECT_EQ(failure.message, "actorId is not the publisher's");
    EXPECT_TRUE(Entries(out, bo).empty());
    // A refused text must not be stored either, or later joiners would get it as history.
    EXPECT_EQ(service.FindChannel("r1")->HistorySize(), 0u);
}

TEST_F(ChatServiceTest, AnEmptiedChannelKeepsItsHistoryForTheLingerThenExpires) {
    const std::int64_t linger = ChatLimits{}.emptyChannelLingerMs;
    const ChatSessionId ana = Connect("Ana");
    Subscribe(ana, "r1", Token("r1", 1));
    PublishMany(ana, "r1", 1, 3);
    Receive(ana, WriteChatUnsubscribe({"r1"}, 8));

    // One millisecond short of the linger, the channel and its three messages must still be there.
    Advance(linger - 1);
    service.Tick(Now());
    ASSERT_EQ(service.ChannelCount(), 1u);
    const ChatSessionId again = Connect("Ana");
    EXPECT_EQ(Entries(Subscribe(again, "r1", Token("r1", 1)), again).size(), 3u);
    // Empties the channel the second way, by closing the session instead of unsubscribing.
    service.Close(again, DisconnectCause::ClientRequested, Now());

    // Exactly one linger after that close counts as expired, so the limit itself is included. The
    // later subscriber then finds a new channel without history.
    Advance(linger);
    service.Tick(Now());
    EXPECT_EQ(service.ChannelCount(), 0u);
    const ChatSessionId later = Connect("Ana");
    EXPECT_TRUE(Entries(Subscribe(later, "r1", Token("r1", 1)), later).empty());
}

TEST_F(ChatServiceTest, PublishingPastTheRateIsRefusedAndAFloodIsKicked) {
    const ChatSessionId ana = Connect("Ana");
    Subscribe(ana, "r1", Token("r1", 1));
    // No time passes between these: five publishes at one instant are accepted and the sixth is
    // refused. A second later there is room for another.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Entries(Publish(ana, "r1", Text(1, "burst")), ana).size(), 1u) << i;
    EXPECT_EQ(To(Publish(ana, "r1", Text(1, "sixth")), ana, OpCode::ChatPublishFailed).size(), 1u);
    Advance(1000);
    EXPECT_EQ(Entries(Publish(ana, "r1", Text(1, "after a second")), ana).size(), 1u);

    // A steady 2 a second is never refused.
    PublishMany(ana, "r1", 1, 30);

    bool kicked = false;
    for (int i = 0; i < 100 && !kicked; ++i) {
        // 20 ms apart is 50 a second, far above the accepted pace; the kick has to come within 100
        // tries, or 2 seconds.
        Advance(20);
        const ChatOutput out = Publish(ana, "r1", Text(1, "flood"));
        kicked = !out.disconnects.empty();
        if (kicked) {
            EXPECT_EQ(out.disconnects[0].cause, DisconnectCause::Kicked);
        }
    }
    EXPECT_TRUE(kicked);
    // A kicked session gets no reply at all, not even a publish failure.
    EXPECT_TRUE(Publish(ana, "r1", Text(1, "after the kick")).messages.empty());
    // The channel itself still exists here; only its subscriber has been removed.
    EXPECT_TRUE(service.FindChannel("r1")->Subscribers().empty());
}

TEST_F(ChatServiceTest, TheSameUserIdTwiceIsTwoSessions) {
    const ChatSessionId first = Connect("Ana");
    const ChatSessionId second = Connect("Ana");
    Subscribe(first, "r1", Token("r1", 1));
    // The two sessions share a user name but hold tokens for different actors, so each must
    // publish with its own actor number.
    Subscribe(second, "r1", Token("r1", 2));
    EXPECT_EQ(service.SessionCount(), 2u);

    const ChatOutput out = Publish(first, "r1", Text(1, "hi"));
    EXPECT_TRUE(out.disconnects.empty());
    EXPECT_EQ(Entries(out, second).size(), 1u);
    service.Close(first, DisconnectCause::ClientRequested, Now());
    // Closing one session must not take the other's subscription with it.
    EXPECT_EQ(Entries(Publish(second, "r1", Text(2, "still here")), second).size(), 1u);
}

TEST_F(ChatServiceTest, ABadHelloOrAMalformedRequestIsAnsweredAndLogged) {
    // Opened by hand because Connect expects the hello to be accepted.
    const ChatSessionId stranger = nextId++;
    service.Open(stranger, Now());
    const ChatOutput refused = Receive(stranger, WriteHello({kRoomsProtocolVersion, "another-app", "Ana"}));
    ASSERT_EQ(To(refused, stranger, OpCode::Reject).size(), 1u);
    ASSERT_EQ(refused.disconnects.size(), 1u);
    EXPECT_EQ(refused.disconnects[0].cause, DisconnectCause::AuthRejected);

    const ChatSessionId ana = Connect("Ana");
    // One channel but no token: the two lists must have the same length.
    Message broken = WriteChatSubscribe({{"r1"}, {}, 50}, 3);
    EXPECT_EQ(To(Receive(ana, broken), ana, OpCode::ErrorInfo).size(), 1u);
    // JoinLobby is a known operation that the chat does not serve. That it is answered also shows
    // the malformed request before it did not end Ana's session.
    EXPECT_EQ(To(Receive(ana, Message{static_cast<std::uint16_t>(OpCode::JoinLobby), 4, 0, {}}), ana, OpCode::ErrorInfo).size(), 1u);
    EXPECT_EQ(log.infos.size(), 1u);  // Ana connected
    // One each for the refused hello, the malformed subscribe and the unserved operation.
    EXPECT_EQ(log.warnings.size(), 3u);
}

}  // namespace
}  // namespace kestrel::rooms
