#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "rooms/chat/ChatChannel.h"
#include "rooms/chat/ChatLimits.h"
#include "rooms/chat/ChatLogSink.h"
#include "rooms/chat/RateLimiter.h"
#include "rooms/protocol/Message.h"
#include "rooms/token/LinkToken.h"
#include "rooms/transport/DisconnectCause.h"

namespace kestrel::rooms {

// Both clocks the service reads: a steady one for rates and expiry, the wall clock for link
// token expiry and the server time stamped on messages.
struct ChatTime {
    std::int64_t steadyMs = 0;
    std::int64_t unixMs = 0;
};

struct ChatOutbound {
    Message message;
    std::vector<ChatSessionId> to;
};

struct ChatDisconnect {
    ChatSessionId session = 0;
    DisconnectCause cause = DisconnectCause::None;
};

// What a call asks the caller to do: send these in order, then end these connections.
struct ChatOutput {
    std::vector<ChatOutbound> messages;
    std::vector<ChatDisconnect> disconnects;

    void Clear() {
        messages.clear();
        disconnects.clear();
    }
};

struct ChatServiceConfig {
    std::string appId = "kestrel";
    ChatLimits limits;
};

// The chat service without sockets: sessions open, send messages and close; it answers with
// what to send to whom. Channels are the rooms' names; a session subscribes with the room's link
// token and publishes as the actor that token names.
class ChatService {
public:
    // The key is the one the room host signs link tokens with.
    ChatService(ChatServiceConfig config, const LinkKey& key, ChatLogSink& log);

    void Open(ChatSessionId session, const ChatTime& time);
    void Receive(ChatSessionId session, const Message& message, const ChatTime& time, ChatOutput& out);
    void Close(ChatSessionId session, DisconnectCause cause, const ChatTime& time);
    // Ends the session for bytes that are not a message.
    void Kick(ChatSessionId session, const char* why, const ChatTime& time, ChatOutput& out);
    // Drops channels that have been empty past the linger.
    void Tick(const ChatTime& time);

    std::size_t SessionCount() const { return sessions.size(); }
    std::size_t ChannelCount() const { return channels.size(); }
    const ChatChannel* FindChannel(const std::string& name) const;

private:
    struct Subscription {
        std::string channel;
        std::int32_t actor = 0;
    };
    struct Session {
        std::int32_t number = 0;
        bool accepted = false;
        bool kicked = false;
        std::string userId;
        std::vector<Subscription> subscriptions;
        RateLimiter publishes;
        RateLimiter requests;
    };

    void OnHello(ChatSessionId id, Session& session, const Message& message, const ChatTime& time, ChatOutput& out);
    void OnSubscribe(ChatSessionId id, Session& session, const Message& message, const ChatTime& time, ChatOutput& out);
    void OnUnsubscribe(ChatSessionId id, Session& session, const Message& message, const ChatTime& time, ChatOutput& out);
    void OnPublish(ChatSessionId id, Session& session, const Message& message, RateVerdict verdict, const ChatTime& time,
                   ChatOutput& out);
    // False when the verdict refuses; Abuse also kicks.
    bool Admit(ChatSessionId id, Session& session, RateVerdict verdict, const ChatTime& time, ChatOutput& out);
    void KickSession(ChatSessionId id, Session& session, const char* why, const ChatTime& time, ChatOutput& out);
    void Leave(ChatSessionId id, Session& session, const std::string& channel, std::int64_t nowMs);
    void SendHistory(ChatSessionId id, const std::string& channel, std::size_t count, ChatOutput& out) const;
    void ErrorInfo(ChatSessionId id, Session& session, const Message& message, const std::string& why, ChatOutput& out);
    std::string Who(const Session& session) const;

    ChatServiceConfig config;
    LinkKey key;
    ChatLogSink& log;
    std::unordered_map<ChatSessionId, Session> sessions;
    std::unordered_map<std::string, ChatChannel> channels;
    std::int32_t nextSessionNumber = 1;
    std::int64_t nextMessageId = 1;
};

}  // namespace kestrel::rooms
