#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rooms/chatclient/ChatClientListener.h"
#include "rooms/ops/ChatOps.h"
#include "rooms/ops/Handshake.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/transport/ClientTransport.h"

namespace kestrel::rooms {

// A channel asked for, with the room's proof of membership.
struct ChatChannelLink {
    std::string channel;
    std::string linkToken;
};

// What the client keeps of a subscribed channel: its latest messages with their senders.
struct SubscribedChannel {
    std::string name;
    std::vector<std::string> senders;
    std::vector<std::string> messages;
    std::size_t messageLimit = 0;
};

// The game's chat connection. Nothing happens outside Service(): the network is read there and
// every listener call is made there, on the caller's thread. Cheap to call often: with nothing
// arrived it only polls the socket.
class ChatClient {
public:
    // New channels keep this many messages until told otherwise, so a long session stays bounded.
    static constexpr std::size_t kDefaultMessageLimit = kChatHistoryMax;

    ChatClient(ChatClientListener& listener, std::string host, std::uint16_t port, TransportConfig transport = {});
    // Leaves with ClientRequested after sending what is queued.
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    // Starts connecting; false (and nothing changes) while connecting or connected.
    bool Connect(const std::string& appId, const std::string& appVersion, const std::string& userId);
    void Disconnect();
    void Service();

    // Asked before the connection completes, subscriptions wait for it. True when sent or queued.
    bool Subscribe(const std::vector<ChatChannelLink>& channels, std::int32_t history = static_cast<std::int32_t>(kChatHistoryMax));
    bool Unsubscribe(const std::vector<std::string>& channels);
    // True when queued: connected and subscribed to the channel.
    bool Publish(const std::string& channel, const std::string& text);
    // Keeps at most limit messages of the channel (0: all); false when not subscribed.
    bool SetMessageLimit(const std::string& channel, std::size_t limit);

    ChatState State() const { return state; }
    const SubscribedChannel* Channel(const std::string& name) const;
    const std::string& UserId() const { return hello.nickname; }

private:
    void OnTransportEvent(const TransportEvent& event);
    void OnMessage(const Message& message);
    void OnAccepted();
    void OnBatch(const ChatBatch& batch);
    void SetState(ChatState next);
    void Dropped(DisconnectCause cause);
    void Send(const Message& message);
    void Later(std::function<void(ChatClientListener&)> call) { calls.push_back(std::move(call)); }
    SubscribedChannel* Find(const std::string& name);

    ChatClientListener& listener;
    std::string host;
    std::uint16_t port = 0;
    TransportConfig transportConfig;
    std::unique_ptr<ClientTransport> transport;
    Hello hello;
    ChatState state = ChatState::Disconnected;
    std::vector<ChatSubscribeRequest> queued;
    std::vector<SubscribedChannel> channels;
    std::uint32_t nextRequest = 1;
    MessageDecoder decoder;
    MessageEncoder encoder;
    std::vector<TransportEvent> events;
    std::vector<std::uint8_t> bytes;
    Message message;
    // Listener calls gathered during one Service, made at its end; the flag tells a call made
    // after the listener destroyed this client to stop.
    std::vector<std::function<void(ChatClientListener&)>> calls;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace kestrel::rooms
