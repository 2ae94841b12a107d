/*
 * Drives one chat connection through hello, subscription and periodic publishing, without
 * blocking. Pump is the engine: it hands received messages to OnMessage, which moves the state on,
 * then publishes if a line is due and flushes. The channel and token come from outside through
 * Join, which may run before or after the server accepts the hello.
 */
#include "bench/rooms/load/LoadChat.h"

#include <utility>

#include "rooms/ops/ChatOps.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"

namespace kestrel::rooms::load {
namespace {

// hz must be above zero; 1/30 gives 30 s.
Clock::duration Period(double hz) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

// The game's line: compact JSON with the actor and the UTC date as .NET ticks with the UTC kind bit.
std::string ChatLine(std::int32_t actor, std::int64_t count) {
    // The tick count lies below bit 62, so the OR adds the kind without disturbing it, and count
    // makes each line's date differ.
    constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;
    constexpr std::int64_t kTicksAt2026 = 639'000'000'000'000'000;
    return "{\"actorId\":" + std::to_string(actor) + ",\"message\":\"nice one\",\"dateBinary\":" +
           std::to_string(kUtcKind | (kTicksAt2026 + count)) + "}";
}

}  // namespace

LoadChat::LoadChat(std::string appId, std::string userId, double publishHz)
    : appId(std::move(appId)), userId(std::move(userId)), publishHz(publishHz) {}

bool LoadChat::Start(const std::string& host, std::uint16_t port) {
    Hello hello;
    hello.appId = appId;
    hello.nickname = userId;  // the chat's user id
    return link.Start(host, port, hello);
}

void LoadChat::Join(std::string roomChannel, std::string token, std::int32_t actorNumber, Clock::time_point firstPublish) {
    channel = std::move(roomChannel);
    linkToken = std::move(token);
    actor = actorNumber;
    nextPublish = firstPublish;
    SubscribeWhenReady();
}

// Called from both Join and the Accept case; whichever comes second sends the request. Leaving
// Accepted keeps it from being sent twice.
void LoadChat::SubscribeWhenReady() {
    if (state != State::Accepted || channel.empty()) return;
    ChatSubscribeRequest request;
    request.channels = {channel};
    request.linkTokens = {linkToken};
    request.history = static_cast<std::int32_t>(kChatHistoryMax);  // as the game asks
    link.Send(WriteChatSubscribe(request, nextRequest++));
    state = State::Subscribing;
}

Clock::time_point LoadChat::NextDue(Clock::time_point now) const {
    // Before the subscription stands, nextPublish means nothing yet, so the caller is asked back
    // every 5 ms.
    return state == State::Subscribed ? nextPublish : now + std::chrono::milliseconds(5);
}

bool LoadChat::Pump(Clock::time_point now) {
    link.Receive([this](const Message& message, bool, std::size_t) { OnMessage(message); });
    if (state == State::Subscribed && now >= nextPublish) {
        // Counted from now, so a late Pump sends one line and not a burst of the missed ones.
        nextPublish = now + Period(publishHz);
        link.Send(WriteChatPublish({channel, ChatLine(actor, ++published)}, nextRequest++));
    }
    link.Flush();
    return !link.Failed();
}

void LoadChat::OnMessage(const Message& message) {
    switch (static_cast<OpCode>(message.opCode)) {
        case OpCode::Accept:
            state = State::Accepted;
            return SubscribeWhenReady();
        case OpCode::Reject: return link.Fail("hello rejected");
        case OpCode::ChatSubscribed: {
            ChatSubscribedReply reply;
            // The reader returns something true on failure. One channel was requested, so the
            // first result decides.
            if (ReadChatSubscribed(message, reply) || reply.results.empty() || !reply.results.front()) return link.Fail("subscribe refused");
            state = State::Subscribed;
            return;
        }
        case OpCode::ChatPublishFailed: ++link.figures.rejections; return;
        default: return;
    }
}

}  // namespace kestrel::rooms::load
