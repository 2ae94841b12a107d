/*
 * Links the chat screens to the room connection, stamping outgoing messages with the local actor
 * and the time, and looking up who wrote incoming ones. It stores nothing: both calls fetch the
 * connection afresh.
 */
#include "game/hud/chat/RoomChat.h"

#include "engine/core/Log.h"
#include "game/foundation/Util.h"
#include "game/multiplayer/chat/ChatMessage.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/services/Analytics.h"

namespace kestrel {

void RoomChat::SendToRoom(const std::string& text) {
    ConnectionManager* connection = ConnectionManager::get();
    if (!connection) {
        engine::Log("chat: no connection, message not sent");
        return;
    }
    ChatMessage message{connection->Client().LocalActor(), text, ChatMessage::DateBinaryFromUnixMillis(Util::GetTime())};
    connection->SendMessageToChat(ChannelType::Room, message);
    Analytics::LogGameChatMessageSend();
}

std::optional<ChatLineSender> RoomChat::SenderOf(const ChatMessage& message) {
    ConnectionManager* connection = ConnectionManager::get();
    if (!connection || !connection->Client().InRoom()) return std::nullopt;
    const rooms::RoomClient& client = connection->Client();
    const rooms::RoomPlayer* player = client.FindPlayer(message.actorId);
    if (!player) return std::nullopt;
    // Read from the live room on each call, so refilled lines show a sender's present name, team
    // and role, not those from when the message was written.
    return ChatLineSender{player->nickname, Extensions::GetTeam(*player), Extensions::IsReady(*player),
                          player->actor == client.MasterActor()};
}

}  // namespace kestrel
