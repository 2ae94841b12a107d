#pragma once

#include <vector>

#include "game/multiplayer/chat/ChatMessage.h"

namespace kestrel {

// The chat received messages: the whole list of the subscribed channels, oldest first.
class IOnGetMessages {
public:
    virtual ~IOnGetMessages() = default;
    virtual void OnGetMessages(const std::vector<ChatMessage>& messages) = 0;
};

}  // namespace kestrel
