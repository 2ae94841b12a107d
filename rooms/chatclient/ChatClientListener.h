#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rooms/transport/DisconnectCause.h"

namespace kestrel::rooms {

enum class ChatState : std::uint8_t { Disconnected, Connecting, Authenticating, Connected };

const char* ChatStateName(ChatState state);

// What a ChatClient tells its owner, only ever from inside its Service(). Everything has an empty
// default: the game overrides what it uses.
class ChatClientListener {
public:
    virtual ~ChatClientListener() = default;
    virtual void OnChatStateChange(ChatState state) {}
    virtual void OnConnected() {}
    virtual void OnDisconnected(DisconnectCause cause) {}
    // One result per channel asked for, in the same order.
    virtual void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) {}
    virtual void OnUnsubscribed(const std::vector<std::string>& channels) {}
    // New messages of a channel, oldest first: senders[i] (the user id) wrote messages[i].
    virtual void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                               const std::vector<std::string>& messages) {}
    // The service has no private messages, presence or user lists; these never fire.
    virtual void OnPrivateMessage(const std::string& sender, const std::string& message, const std::string& channel) {}
    virtual void OnStatusUpdate(const std::string& user, int status, bool gotMessage, const std::string& message) {}
    virtual void OnUserSubscribed(const std::string& channel, const std::string& user) {}
    virtual void OnUserUnsubscribed(const std::string& channel, const std::string& user) {}
    // What the server refused, and replies that did not read, as lines for the log.
    virtual void DebugReturn(std::string_view line) {}
};

}  // namespace kestrel::rooms
