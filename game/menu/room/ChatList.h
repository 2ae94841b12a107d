#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/UiPanel.h"
#include "game/hud/chat/MessageItemObj.h"
#include "game/multiplayer/listeners/IOnGetMessages.h"
#include "game/multiplayer/listeners/RoomEventListeners.h"

namespace kestrel {

// The room screen's chat: every message of the room's channel, oldest first, with the creator's
// and the ready players' icons. Rebuilt on joining a room and whenever messages arrive.
class ChatList : public UiPanel, public IOnJoinedRoom, public IOnGetMessages {
public:
    static constexpr float kFadeIn = 0.3f;
    // Between the name and the text, and after the text.
    static constexpr float kNameMargin = 20;

    void OnJoinedRoom() override;
    void OnGetMessages(const std::vector<ChatMessage>& messages) override;

    std::string messageLine = MessageItemObj::kTemplate;
    engine::Ref<engine::GameObject> messagesHolder;
};

}  // namespace kestrel
