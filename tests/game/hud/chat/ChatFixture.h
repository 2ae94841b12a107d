/*
 * Builds the match chat on an empty canvas without starting a match or a connection, and gives
 * access to its parts. SetUp registers icons and templates before it adds the chat, then runs a
 * frame. Tests feed messages to the manager and read the resulting line objects back with Lines.
 */
#pragma once

#include <string>
#include <vector>

#include "content/gen/icons/GeneratedIcons.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/events/EventSystem.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/hud/chat/ChatMessageEnterLayout.h"
#include "game/hud/chat/ChatTemplates.h"
#include "game/hud/chat/GameChatManager.h"
#include "game/hud/chat/MessageItemObj.h"
#include "game/multiplayer/chat/ChatMessage.h"
#include "tests/support/GameTest.h"

namespace kestrel::test {

// The match's chat alone on a phone-sized canvas, as in an online match.
class ChatFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::UiSystem::Get();
        engine::EventSystem::Get();
        engine::Canvas::SetScreenSize(1334, 750);
        // Set before the chat is built, so that the chat finds an online match from its first
        // frame.
        GameInfo::Get().isMp = true;
        content::RegisterGeneratedIcons(engine->GetResources());
        ChatTemplates::Register(engine->GetResources());
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        ChatTemplates::AddMatchChat(*canvas, ChatTemplates::LinesPlace::TopLeft);
        // Gives the new components one frame before a test uses them.
        StepFrames(1);
    }

    GameChatManager* Chat() const { return GameChatManager::get(); }
    ChatMessageEnterLayout* Entry() const { return ChatMessageEnterLayout::get(); }
    // Returns the lines in the order of the holder's children and skips children of other kinds.
    // New messages rebuild the lines, so call it again after feeding some.
    std::vector<MessageItemObj*> Lines() const {
        std::vector<MessageItemObj*> lines;
        for (engine::Transform* child : Util::GetAllChild(Chat()->messagesHolder->GetTransform()))
            if (auto* line = child->GetGameObject()->GetComponent<MessageItemObj>()) lines.push_back(line);
        return lines;
    }
    static float Alpha(const MessageItemObj* line) { return line->canvasGroup->Alpha(); }
    // Takes Unix milliseconds and converts them to the binary date form that messages carry.
    static ChatMessage Message(int actor, const std::string& text, std::int64_t unixMillis) {
        return {actor, text, ChatMessage::DateBinaryFromUnixMillis(unixMillis)};
    }
};

}  // namespace kestrel::test
