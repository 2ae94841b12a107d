/*
 * Runs one chat connection as a state machine fed by transport events. Connect starts the
 * transport, its Connected event sends the hello, and the server's Accept makes the client
 * Connected and releases the subscriptions that waited. Replies update the local channel list
 * first and then queue a listener call; Service makes those calls once the events are handled, so
 * a listener sees the client already up to date. Each way of losing the connection ends in
 * Dropped, which clears channels and waiting subscriptions.
 */
#include "rooms/chatclient/ChatClient.h"

#include <algorithm>
#include <utility>

#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/ops/ParamReader.h"

namespace kestrel::rooms {
namespace {

// Removes the oldest entries from both vectors by the same count, so senders[i] still belongs to
// messages[i]. With 5 messages and a limit of 3 the first 2 go; a limit of 0 keeps them all.
void Trim(SubscribedChannel& channel) {
    if (channel.messageLimit == 0 || channel.messages.size() <= channel.messageLimit) return;
    const auto excess = static_cast<std::ptrdiff_t>(channel.messages.size() - channel.messageLimit);
    channel.senders.erase(channel.senders.begin(), channel.senders.begin() + excess);
    channel.messages.erase(channel.messages.begin(), channel.messages.begin() + excess);
}

}  // namespace

const char* ChatStateName(ChatState state) {
    switch (state) {
        case ChatState::Disconnected: return "Disconnected";
        case ChatState::Connecting: return "Connecting";
        case ChatState::Authenticating: return "Authenticating";
        case ChatState::Connected: return "Connected";
    }
    return "?";
}

ChatClient::ChatClient(ChatClientListener& listener, std::string host, std::uint16_t port, TransportConfig transport)
    : listener(listener), host(std::move(host)), port(port), transportConfig(transport) {}

// Clearing the flag comes first: a Service further up the stack may be making the very call that
// destroys this client, and it checks the flag before going on.
ChatClient::~ChatClient() {
    *alive = false;
    // The transport's own end says ClientRequested; what is queued goes out first.
    if (transport) transport->Flush();
}

// A transport that fails to start still gives true. The listener then hears of Connecting, the
// error line, Disconnected and ConnectFailed, in that order, from the next Service.
bool ChatClient::Connect(const std::string& appId, const std::string& appVersion, const std::string& userId) {
    if (state != ChatState::Disconnected) return false;
    hello = Hello{};
    hello.appId = appId;
    hello.appVersion = appVersion;
    hello.nickname = userId;
    std::string error;
    transport = ClientTransport::Connect(host, port, transportConfig, error);
    SetState(ChatState::Connecting);
    if (!transport) {
        Later([error](ChatClientListener& l) { l.DebugReturn("chat: " + error); });
        Dropped(DisconnectCause::ConnectFailed);
    }
    return true;
}

// A connected transport is asked to end, and Dropped follows from its Disconnected event. One that
// is still connecting is dropped here at once.
void ChatClient::Disconnect() {
    if (transport && transport->State() == ClientState::Connected) transport->Disconnect(DisconnectCause::ClientRequested);
    else if (transport) Dropped(DisconnectCause::ClientRequested);
}

void ChatClient::Service() {
    if (transport) {
        transport->Service(0, events);
        // Dropped may reset the transport during this loop; the events live in the client, so the
        // rest can still be walked.
        for (const TransportEvent& event : events) OnTransportEvent(event);
    }
    if (calls.empty()) return;
    std::vector<std::function<void(ChatClientListener&)>> now;
    // Swapped out because a listener call may queue more, which would disturb the vector being
    // walked. Those new calls wait for the next Service.
    now.swap(calls);
    // The flag and the listener are reached through locals, since no member may be touched once a
    // call has destroyed the client.
    const std::shared_ptr<bool> living = alive;
    ChatClientListener& target = listener;
    for (auto& call : now) {
        call(target);
        if (!*living) return;
    }
}

void ChatClient::OnTransportEvent(const TransportEvent& event) {
    switch (event.type) {
        case TransportEventType::Connected:
            // A connected transport is not yet a connected chat: until the server accepts the
            // hello, Subscribe queues and Publish refuses.
            SetState(ChatState::Authenticating);
            Send(WriteHello(hello));
            return;
        case TransportEventType::Disconnected:
            return Dropped(event.cause);
        case TransportEventType::Received:
            if (auto error = decoder.Decode(event.payload, MessageSource::Server, message)) {
                Later([text = error->Text()](ChatClientListener& l) { l.DebugReturn("chat: unreadable message: " + text); });
                return;
            }
            return OnMessage(message);
    }
}

void ChatClient::OnMessage(const Message& received) {
    auto unreadable = [&](const ParamError& error) {
        Later([line = std::string("chat: unreadable ") + OpCodeName(received.opCode) + ": " + error.Text()](ChatClientListener& l) {
            l.DebugReturn(line);
        });
    };
    switch (static_cast<OpCode>(received.opCode)) {
        case OpCode::Accept:
            // An Accept in another state is ignored, so a repeated one cannot announce OnConnected
            // twice.
            if (state == ChatState::Authenticating) OnAccepted();
            return;
        case OpCode::Reject: {
            Reject reject;
            ReadReject(received, reject);
            Later([line = "chat: refused: " + reject.message](ChatClientListener& l) { l.DebugReturn(line); });
            return;
        }
        case OpCode::ChatSubscribed: {
            ChatSubscribedReply reply;
            if (auto error = ReadChatSubscribed(received, reply)) return unreadable(*error);
            for (std::size_t i = 0; i < reply.channels.size(); ++i) {
                // A channel already held is left alone, so subscribing again keeps its messages
                // and its limit.
                if (!reply.results[i] || Find(reply.channels[i])) continue;
                channels.push_back({reply.channels[i], {}, {}, kDefaultMessageLimit});
            }
            // Queued after the channels are added, so OnSubscribed can already publish or set a
            // limit. The reply is moved only here, once the loop is done reading it.
            Later([reply = std::move(reply)](ChatClientListener& l) { l.OnSubscribed(reply.channels, reply.results); });
            return;
        }
        case OpCode::ChatMessages: {
            ChatBatch batch;
            if (auto error = ReadChatMessages(received, batch)) return unreadable(*error);
            return OnBatch(batch);
        }
        case OpCode::ChatUnsubscribed: {
            std::vector<std::string> left;
            if (auto error = ReadChatUnsubscribed(received, left)) return unreadable(*error);
            std::erase_if(channels, [&](const SubscribedChannel& c) { return std::find(left.begin(), left.end(), c.name) != left.end(); });
            Later([left = std::move(left)](ChatClientListener& l) { l.OnUnsubscribed(left); });
            return;
        }
        case OpCode::ChatPublishFailed: {
            ChatPublishFailure failure;
            if (auto error = ReadChatPublishFailed(received, failure)) return unreadable(*error);
            Later([line = "chat: publish on " + failure.channel + " refused: " + failure.message](ChatClientListener& l) {
                l.DebugReturn(line);
            });
            return;
        }
        case OpCode::ErrorInfo: {
            const Value* text = received.params.Find(TableKey(int{param::kMessage}));
            const std::string* line = text ? text->As<std::string>() : nullptr;
            Later([line = "chat: server: " + (line ? *line : std::string("error"))](ChatClientListener& l) { l.DebugReturn(line); });
            return;
        }
        default:
            Later([line = std::string("chat: unexpected ") + OpCodeName(received.opCode)](ChatClientListener& l) { l.DebugReturn(line); });
            return;
    }
}

// The state changes before the queue is sent, so OnChatStateChange and OnConnected are queued
// ahead of the replies. Waiting requests go out in the order they were asked for.
void ChatClient::OnAccepted() {
    SetState(ChatState::Connected);
    Later([](ChatClientListener& l) { l.OnConnected(); });
    std::vector<ChatSubscribeRequest> waiting;
    waiting.swap(queued);
    for (const ChatSubscribeRequest& request : waiting) Send(WriteChatSubscribe(request, nextRequest++));
}

// The listener gets the whole batch even when less is kept: 5 messages on an empty channel with a
// limit of 3 reach OnGetMessages as 5, while the channel holds the last 3. A batch for a channel
// not held is dropped.
void ChatClient::OnBatch(const ChatBatch& batch) {
    SubscribedChannel* channel = Find(batch.channel);
    if (!channel || batch.messages.empty()) return;
    std::vector<std::string> senders;
    std::vector<std::string> texts;
    for (const ChatEntry& entry : batch.messages) {
        senders.push_back(entry.userId);
        texts.push_back(entry.text);
    }
    // Copied, not moved, because the same vectors go to the listener call below.
    channel->senders.insert(channel->senders.end(), senders.begin(), senders.end());
    channel->messages.insert(channel->messages.end(), texts.begin(), texts.end());
    Trim(*channel);
    Later([name = batch.channel, senders = std::move(senders), texts = std::move(texts)](ChatClientListener& l) {
        l.OnGetMessages(name, senders, texts);
    });
}

// The state changes now but the listener hears later, so inside OnChatStateChange State() may
// already be further on than the value passed.
void ChatClient::SetState(ChatState next) {
    if (state == next) return;
    state = next;
    Later([next](ChatClientListener& l) { l.OnChatStateChange(next); });
}

// Subscriptions do not outlive a connection, whether confirmed or waiting; the owner has to ask
// again after this.
void ChatClient::Dropped(DisconnectCause cause) {
    transport.reset();
    channels.clear();
    queued.clear();
    SetState(ChatState::Disconnected);
    Later([cause](ChatClientListener& l) { l.OnDisconnected(cause); });
}

void ChatClient::Send(const Message& sent) {
    // Encode gives something true on failure, and such a message is not sent.
    if (!transport || encoder.Encode(sent, bytes)) return;
    transport->Send(Channel::Reliable, bytes);
}

// The pointer holds only until channels next changes.
SubscribedChannel* ChatClient::Find(const std::string& name) {
    auto it = std::find_if(channels.begin(), channels.end(), [&](const SubscribedChannel& c) { return c.name == name; });
    return it == channels.end() ? nullptr : &*it;
}

const SubscribedChannel* ChatClient::Channel(const std::string& name) const {
    auto it = std::find_if(channels.begin(), channels.end(), [&](const SubscribedChannel& c) { return c.name == name; });
    return it == channels.end() ? nullptr : &*it;
}

bool ChatClient::Subscribe(const std::vector<ChatChannelLink>& links, std::int32_t history) {
    if (links.empty() || links.size() > kMaxChatChannelsPerRequest) return false;
    ChatSubscribeRequest request;
    request.history = std::clamp<std::int32_t>(history, 0, static_cast<std::int32_t>(kChatHistoryMax));
    for (const ChatChannelLink& link : links) {
        request.channels.push_back(link.channel);
        request.linkTokens.push_back(link.linkToken);
    }
    // This covers Disconnected too: a subscription asked for before Connect stays queued until the
    // Accept. It takes its request number when sent, not here.
    if (state != ChatState::Connected) {
        queued.push_back(std::move(request));
        return true;
    }
    Send(WriteChatSubscribe(request, nextRequest++));
    return true;
}

bool ChatClient::Unsubscribe(const std::vector<std::string>& names) {
    if (names.empty() || names.size() > kMaxChatChannelsPerRequest) return false;
    if (state != ChatState::Connected) {
        // Still waiting: forget them before they are ever sent.
        for (ChatSubscribeRequest& request : queued) {
            // Walks backwards so that an erase does not shift entries still to be visited, and
            // erases both lists at the same index to keep each channel with its token.
            for (std::size_t i = request.channels.size(); i-- > 0;) {
                if (std::find(names.begin(), names.end(), request.channels[i]) == names.end()) continue;
                request.channels.erase(request.channels.begin() + static_cast<std::ptrdiff_t>(i));
                request.linkTokens.erase(request.linkTokens.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // A request left with no channels would otherwise still be sent on Accept.
        std::erase_if(queued, [](const ChatSubscribeRequest& r) { return r.channels.empty(); });
        return true;
    }
    // The channel stays in the local list, and goes on taking messages, until the server's
    // ChatUnsubscribed arrives.
    Send(WriteChatUnsubscribe(names, nextRequest++));
    return true;
}

// Find succeeds only after the server has confirmed the subscription, so a publish right after
// Subscribe gives false. A refusal by the server comes later, through DebugReturn.
bool ChatClient::Publish(const std::string& channel, const std::string& text) {
    if (state != ChatState::Connected || !Find(channel)) return false;
    Send(WriteChatPublish({channel, text}, nextRequest++));
    return true;
}

bool ChatClient::SetMessageLimit(const std::string& name, std::size_t limit) {
    SubscribedChannel* channel = Find(name);
    if (!channel) return false;
    channel->messageLimit = limit;
    Trim(*channel);
    return true;
}

}  // namespace kestrel::rooms
