#pragma once

#include <vector>

namespace kestrel {

struct ChatMessage;

// Chat messages arrived.
class IOnGetMessages {
public:
    virtual ~IOnGetMessages() = default;
    virtual void OnGetMessages(const std::vector<ChatMessage>& messages) = 0;
};

}  // namespace kestrel
