/*
 * Rebuilds the room chat from a complete list of messages. Joining a room feeds the stored
 * messages through the same path as newly arrived ones.
 */
#include "game/menu/room/ChatList.h"

#include "engine/ui/RectTransform.h"
#include "game/hud/chat/ChatLines.h"
#include "game/multiplayer/connection/ConnectionManager.h"

namespace kestrel {

void ChatList::OnJoinedRoom() {
    // Without a manager an empty list is passed on, so joining still runs the normal rebuild.
    ConnectionManager* connection = ConnectionManager::get();
    OnGetMessages(connection ? connection->GetChatMessages() : std::vector<ChatMessage>{});
}

void ChatList::OnGetMessages(const std::vector<ChatMessage>& messages) {
    if (!messagesHolder) return;
    std::vector<MessageItemObj*> lines = ChatLines::Fill(*messagesHolder, messageLine, messages, true);
    auto* holder = messagesHolder->GetComponent<engine::RectTransform>();
    if (!holder) return;
    // Widths are set before stacking, so Stack works with lines in their final width. For a list
    // 400 wide and a name of 80, the text gets 300 less the icons' column.
    const float width = holder->LocalRect().width;
    // The icons' column comes off the list's width too.
    for (MessageItemObj* line : lines)
        line->SetTextWidth(width - MessageItemObj::kIconsWidth - line->NameWidth() - kNameMargin);
    ChatLines::Stack(*holder, lines, false);
    ChatLines::FadeInLast(lines, kFadeIn);
}

}  // namespace kestrel
