#pragma once

#include <optional>
#include <string>

#include "game/hud/chat/MessageItemObj.h"

namespace kestrel {

struct ChatMessage;

// The room chat as the screens use it: what goes out and who wrote what came in.
class RoomChat {
public:
    // Publishes `text` to the room's channel as the local player, dated now (UTC), and reports it.
    // Without a room connection nothing is sent.
    static void SendToRoom(const std::string& text);
    // The current room's player who wrote `message`; none once they have left (or offline).
    static std::optional<ChatLineSender> SenderOf(const ChatMessage& message);
};

}  // namespace kestrel
