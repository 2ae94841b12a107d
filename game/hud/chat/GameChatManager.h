#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/widgets/InputField.h"
#include "game/foundation/SceneSingleton.h"
#include "game/hud/chat/MessageItemObj.h"
#include "game/multiplayer/listeners/IOnGetMessages.h"

namespace kestrel {

// The chat of an online match: the chat button, the field it sends from and the fading lines
// at the top. Offline there is no chat: the button and the manager remove themselves.
class GameChatManager : public SceneSingleton<GameChatManager>, public IOnGetMessages {
public:
    static constexpr float kFadeIn = 0.3f;
    static constexpr float kShownFor = 5;
    static constexpr float kFadeOut = 0.4f;

    void Start() override;
    void OnGetMessages(const std::vector<ChatMessage>& messages) override;
    // Enter in the field: sends the text as typed (nothing when empty) and clears the field.
    void OnEndInput();
    // The chat button: opens the entry panel, or closes it when open.
    void OpenChat();

    // A quarter of the canvas: the widest a line's text gets before it wraps.
    static float MaxTextWidth();

    engine::Ref<engine::GameObject> chatBtn;
    engine::Ref<engine::InputField> inputField;
    std::string messageLine = MessageItemObj::kTemplate;
    engine::Ref<engine::GameObject> messagesHolder;
};

}  // namespace kestrel
