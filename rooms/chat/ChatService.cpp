/*
 * Runs the chat rules without touching the network: callers pass in session events with the time,
 * and answers and disconnects are collected in a ChatOutput. A session is opened, must pass the
 * hello before any other request is served, and may then subscribe with link tokens and publish to
 * the channels it holds. A kicked or refused session stays in the table, ignored, until Close
 * removes it. Steady time drives rate limits and expiry; unix time goes into the hello answer,
 * token checks and message stamps.
 */
#include "rooms/chat/ChatService.h"

#include <algorithm>
#include <utility>

#include "rooms/chat/ChatText.h"
#include "rooms/ops/ChatOps.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"

namespace kestrel::rooms {
namespace {

constexpr std::uint16_t Op(OpCode code) {
    return static_cast<std::uint16_t>(code);
}

}  // namespace

ChatService::ChatService(ChatServiceConfig config, const LinkKey& key, ChatLogSink& log)
    : config(std::move(config)), key(key), log(log) {}

const ChatChannel* ChatService::FindChannel(const std::string& name) const {
    // Uses find because operator[] would create the channel. The pointer is good only until Tick
    // drops that channel.
    const auto it = channels.find(name);
    return it == channels.end() ? nullptr : &it->second;
}

std::string ChatService::Who(const Session& session) const {
    std::string who = "chat session " + std::to_string(session.number);
    // The user id is set when the hello is accepted; until then the number alone identifies the
    // session in the log.
    if (session.accepted) who += " '" + session.userId + "'";
    return who;
}

void ChatService::Open(ChatSessionId id, const ChatTime& time) {
    Session session;
    session.number = nextSessionNumber++;
    // Each session has its own two limiters, so one client's flood does not use up another's
    // allowance, and publishing does not use up the allowance for requests.
    session.publishes = RateLimiter(config.limits.publish);
    session.requests = RateLimiter(config.limits.requests);
    // Replaces an entry left under the same id, so a new connection starts unaccepted and with
    // fresh limits.
    sessions.insert_or_assign(id, std::move(session));
}

void ChatService::Close(ChatSessionId id, DisconnectCause cause, const ChatTime& time) {
    const auto it = sessions.find(id);
    if (it == sessions.end()) return;
    Session& session = it->second;
    while (!session.subscriptions.empty()) Leave(id, session, session.subscriptions.back().channel, time.steadyMs);
    // Logged before the erase, since the line reads the session. One that never passed the hello
    // leaves no such line.
    if (session.accepted) log.Info(Who(session) + " left (" + DisconnectCauseName(cause) + ")");
    sessions.erase(it);
}

void ChatService::Tick(const ChatTime& time) {
    // The history goes with the channel, and a later subscriber starts an empty one. With the
    // default linger of 30000 ms, a channel emptied at 10000 is dropped by the first tick at or
    // after 40000.
    std::erase_if(channels, [&](const auto& entry) { return entry.second.Expired(time.steadyMs, config.limits.emptyChannelLingerMs); });
}

void ChatService::Kick(ChatSessionId id, const char* why, const ChatTime& time, ChatOutput& out) {
    const auto it = sessions.find(id);
    // An id that is already closed is ignored.
    if (it != sessions.end()) KickSession(id, it->second, why, time, out);
}

void ChatService::KickSession(ChatSessionId id, Session& session, const char* why, const ChatTime& time, ChatOutput& out) {
    // A second kick does nothing, so a session gets one warning and one disconnect however many
    // reasons pile up.
    if (session.kicked) return;
    session.kicked = true;
    // Gone from its channels at once: the disconnect takes a round trip.
    while (!session.subscriptions.empty()) Leave(id, session, session.subscriptions.back().channel, time.steadyMs);
    log.Warn(Who(session) + " kicked: " + why);
    out.disconnects.push_back({id, DisconnectCause::Kicked});
}

void ChatService::Receive(ChatSessionId id, const Message& message, const ChatTime& time, ChatOutput& out) {
    const auto it = sessions.find(id);
    // Messages already on their way when a session was kicked still arrive; they are dropped here
    // without an answer.
    if (it == sessions.end() || it->second.kicked) return;
    Session& session = it->second;
    // Whatever a session sends first is treated as its hello, so another operation cannot slip in
    // before acceptance.
    if (!session.accepted) return OnHello(id, session, message, time, out);
    switch (static_cast<OpCode>(message.opCode)) {
        case OpCode::ChatSubscribe:
            if (Admit(id, session, session.requests.Take(time.steadyMs), time, out)) OnSubscribe(id, session, message, time, out);
            return;
        case OpCode::ChatUnsubscribe:
            if (Admit(id, session, session.requests.Take(time.steadyMs), time, out)) OnUnsubscribe(id, session, message, time, out);
            return;
        case OpCode::ChatPublish:
            // Publishing bypasses Admit because a rate refusal here gets an answer, while Admit
            // drops the request silently. The verdict is taken once and passed on.
            return OnPublish(id, session, message, session.publishes.Take(time.steadyMs), time, out);
        default:
            // Unknown operations use up the request allowance too, which limits the error replies
            // and log lines they can cause.
            if (Admit(id, session, session.requests.Take(time.steadyMs), time, out))
                ErrorInfo(id, session, message, "operation not served on the chat port", out);
            return;
    }
}

// Only Allowed lets the request through. Any other verdict drops it without a reply, and Abuse
// also kicks the session.
bool ChatService::Admit(ChatSessionId id, Session& session, RateVerdict verdict, const ChatTime& time, ChatOutput& out) {
    if (verdict == RateVerdict::Abuse) KickSession(id, session, "flooding", time, out);
    return verdict == RateVerdict::Allowed;
}

void ChatService::OnHello(ChatSessionId id, Session& session, const Message& message, const ChatTime& time, ChatOutput& out) {
    const Message answer = AnswerHello(message, config.appId, session.number, time.unixMs);
    // Queued before the outcome is examined, so the client gets the answer whether it is accepted
    // or refused.
    out.messages.push_back({answer, {id}});
    if (answer.opCode != Op(OpCode::Accept)) {
        // The cause and text are read back out of the answer, so the log says what the client was
        // told.
        Reject reject;
        ReadReject(answer, reject);
        log.Warn(Who(session) + " refused: " + RejectCauseName(reject.cause) + " (" + reject.message + ")");
        // Set directly instead of through KickSession, so the disconnect carries AuthRejected
        // rather than Kicked. There are no channels to leave, since subscribing needs an accepted
        // session.
        session.kicked = true;
        out.disconnects.push_back({id, DisconnectCause::AuthRejected});
        return;
    }
    Hello hello;
    ReadHello(message, hello);
    session.accepted = true;
    // The nickname from the hello becomes the sender of everything this session publishes; a
    // publish request cannot choose another.
    session.userId = hello.nickname;
    log.Info(Who(session) + " connected (app " + hello.appId + " " + hello.appVersion + ", region " + hello.region + ")");
}

// Channels are judged one by one, so a request can be granted in part. The reply has one result
// per requested channel in the same order, and each channel needs its link token at the same
// index.
void ChatService::OnSubscribe(ChatSessionId id, Session& session, const Message& message, const ChatTime& time, ChatOutput& out) {
    ChatSubscribeRequest request;
    if (auto error = ReadChatSubscribe(message, request)) return ErrorInfo(id, session, message, error->Text(), out);
    ChatSubscribedReply reply;
    reply.channels = request.channels;
    std::vector<std::string> granted;
    for (std::size_t i = 0; i < request.channels.size(); ++i) {
        const std::string& name = request.channels[i];
        const auto claim = VerifyLinkToken(key, request.linkTokens[i], time.unixMs);
        auto held = std::find_if(session.subscriptions.begin(), session.subscriptions.end(),
                                 [&](const Subscription& s) { return s.channel == name; });
        // A valid token for another room does not count: a token for room A cannot open channel B.
        const bool ofThatRoom = claim && claim->room == name;
        // A channel already held passes even at the limit, so a token can be renewed with 8 of 8
        // in use. The count grows during the loop: with 7 held and two new ones asked for, the
        // first is granted and the second refused.
        const bool underCap = held != session.subscriptions.end() || session.subscriptions.size() < config.limits.maxSubscriptions;
        reply.results.push_back(ofThatRoom && underCap);
        if (!ofThatRoom || !underCap) {
            log.Warn(Who(session) + " refused channel " + name + (ofThatRoom ? ": too many channels" : ": no valid link token of that room"));
            continue;
        }
        if (held == session.subscriptions.end()) session.subscriptions.push_back({name, claim->actor});
        else held->actor = claim->actor;
        // Creates the channel when this is its first subscriber.
        channels[name].Subscribe(id);
        granted.push_back(name);
    }
    out.messages.push_back({WriteChatSubscribed(reply, message.requestId), {id}});
    // Histories follow the reply, so the client learns which channels it has before their messages
    // arrive.
    for (const std::string& name : granted) SendHistory(id, name, static_cast<std::size_t>(request.history), out);
}

// Splits the history into batches by estimated size. If the budget were 1000, entries of 400, 400
// and 400 would go out as two and then one. The channel must exist, as at() throws otherwise; the
// caller has just subscribed to it.
void ChatService::SendHistory(ChatSessionId id, const std::string& channel, std::size_t count, ChatOutput& out) const {
    ChatBatch batch{channel, {}};
    std::size_t bytes = 0;
    for (ChatEntry& entry : channels.at(channel).Last(count)) {
        const std::size_t size = ChatEntryWireEstimate(entry);
        // The empty test lets an entry larger than the whole budget travel alone instead of
        // sending an empty batch before it.
        if (!batch.messages.empty() && bytes + size > kChatBatchBudgetBytes) {
            out.messages.push_back({WriteChatMessages(batch), {id}});
            batch.messages.clear();
            bytes = 0;
        }
        bytes += size;
        batch.messages.push_back(std::move(entry));
    }
    // Sends the remainder, and for an empty history a batch without messages, so each granted
    // channel is answered.
    out.messages.push_back({WriteChatMessages(batch), {id}});
}

void ChatService::OnUnsubscribe(ChatSessionId id, Session& session, const Message& message, const ChatTime& time, ChatOutput& out) {
    std::vector<std::string> names;
    if (auto error = ReadChatUnsubscribe(message, names)) return ErrorInfo(id, session, message, error->Text(), out);
    std::vector<std::string> left;
    for (const std::string& name : names) {
        const bool held = std::any_of(session.subscriptions.begin(), session.subscriptions.end(),
                                      [&](const Subscription& s) { return s.channel == name; });
        // Names not held are left out of the reply. A name given twice counts once, because the
        // first pass has already removed it.
        if (!held) continue;
        Leave(id, session, name, time.steadyMs);
        left.push_back(name);
    }
    out.messages.push_back({WriteChatUnsubscribed(left, message.requestId), {id}});
}

// The session's list and the channel's list record the same subscription, so a change to one needs
// the matching change to the other. A channel without subscribers stays in the table until Tick
// finds it expired.
void ChatService::Leave(ChatSessionId id, Session& session, const std::string& channel, std::int64_t nowMs) {
    std::erase_if(session.subscriptions, [&](const Subscription& s) { return s.channel == channel; });
    const auto it = channels.find(channel);
    if (it != channels.end()) it->second.Unsubscribe(id, nowMs);
}

void ChatService::OnPublish(ChatSessionId id, Session& session, const Message& message, RateVerdict verdict, const ChatTime& time,
                            ChatOutput& out) {
    // Abuse is handled before parsing, so a flood costs no decoding of its requests.
    if (verdict == RateVerdict::Abuse) return KickSession(id, session, "flooding the chat", time, out);
    ChatPublishRequest request;
    if (auto error = ReadChatPublish(message, request)) return ErrorInfo(id, session, message, error->Text(), out);
    auto refuse = [&](const std::string& why) {
        log.Warn(Who(session) + " publish refused on " + request.channel + ": " + why);
        out.messages.push_back({WriteChatPublishFailed({request.channel, why}, message.requestId), {id}});
    };
    // A plain rate refusal waits until the request is parsed, because the failure reply names the
    // channel.
    if (verdict == RateVerdict::Refused) return refuse("rate limited");
    const auto held = std::find_if(session.subscriptions.begin(), session.subscriptions.end(),
                                   [&](const Subscription& s) { return s.channel == request.channel; });
    if (held == session.subscriptions.end()) return refuse("not subscribed");
    // The text is checked against the actor from the link token of this subscription, not against
    // anything in the request.
    if (const ChatTextFault fault = CheckChatText(request.text, config.limits.maxTextBytes, held->actor); fault != ChatTextFault::None)
        return refuse(ChatTextFaultText(fault));

    // Ids come from one counter for all channels and are taken only after the checks pass, so a
    // refused message uses none.
    ChatEntry entry{nextMessageId++, session.userId, time.unixMs, std::move(request.text)};
    // A held subscription keeps its channel from expiring, so at() finds it.
    ChatChannel& channel = channels.at(request.channel);
    // The publisher is among the subscribers, so its own message coming back is its confirmation;
    // there is no separate success reply. The entry is copied here before it is moved into the
    // history.
    out.messages.push_back({WriteChatMessages({request.channel, {entry}}), channel.Subscribers()});
    channel.Add(std::move(entry));
}

// Answers a request that could not be served and leaves the session connected. The request id is
// repeated so the client can match the error to its request, and the operation code is sent along
// as a parameter.
void ChatService::ErrorInfo(ChatSessionId id, Session& session, const Message& message, const std::string& why, ChatOutput& out) {
    log.Warn(Who(session) + " " + OpCodeName(message.opCode) + " refused: " + why);
    Message info{Op(OpCode::ErrorInfo), message.requestId, 0, {}};
    info.params.Set(param::kOpCode, static_cast<std::int32_t>(message.opCode));
    info.params.Set(param::kMessage, why);
    out.messages.push_back({std::move(info), {id}});
}

}  // namespace kestrel::rooms
