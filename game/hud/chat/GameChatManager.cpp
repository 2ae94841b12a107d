/*
 * Drives the chat during an online match. Incoming messages rebuild the whole list through
 * ChatLines, and each line then fades out; outgoing text leaves through RoomChat. The chat button
 * toggles the entry panel, and submitting from the field closes it.
 */
#include "game/hud/chat/GameChatManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/hud/chat/ChatLines.h"
#include "game/hud/chat/ChatMessageEnterLayout.h"
#include "game/hud/chat/RoomChat.h"
#include "game/multiplayer/chat/ChatMessage.h"
#include "game/hud/controls/ScreenHelper.h"

namespace kestrel {

void GameChatManager::Start() {
    if (GameInfo::Get().isMp) return;
    if (chatBtn) engine::Destroy(chatBtn.Get());
    engine::Destroy(this);
}

float GameChatManager::MaxTextWidth() { return ScreenHelper::GetScreenWidth() / 4; }

void GameChatManager::OnGetMessages(const std::vector<ChatMessage>& messages) {
    if (!messagesHolder) return;
    std::vector<MessageItemObj*> lines = ChatLines::Fill(*messagesHolder, messageLine, messages, false);
    if (lines.empty()) return;
    // The width left beside the name where the holder is narrower than a quarter of the canvas.
    auto* holder = messagesHolder->GetComponent<engine::RectTransform>();
    const float holderWidth = holder ? holder->LocalRect().width : MaxTextWidth();
    for (MessageItemObj* line : lines) {
        float preferred = line->text ? line->text->PreferredWidth() + 1 : 0;
        float room = holderWidth - line->NameWidth() - MessageItemObj::kNameGap;
        // The narrowest limit wins. With a canvas of 800, a holder of 300 and a name of 60, room
        // is 300 - 60 - 4 = 236 and the maximum 200, so a text preferring 251 gets 200 and wraps.
        line->SetTextWidth(std::min({preferred, MaxTextWidth(), room}));
    }
    // Must follow the width loop, since wrapping settles the heights that Stack adds up.
    if (holder) ChatLines::Stack(*holder, lines, true);
    ChatLines::FadeInLast(lines, kFadeIn);
    // Every rebuild restarts the countdown for all lines, old ones included. The 5 s delay
    // outlasts the 0.3 s fade-in, so the newest line is fully shown before it starts to go.
    for (MessageItemObj* line : lines)
        if (engine::CanvasGroup* group = line->canvasGroup.Get())
            engine::UiTweens::Fade(group, 0, kFadeOut).SetDelay(kShownFor);
}

void GameChatManager::OnEndInput() {
    if (!inputField) return;
    const std::string typed = inputField->GetText();
    if (typed.empty()) return;
    inputField->SetText("");
    RoomChat::SendToRoom(typed);
    // Back to the match: the panel would cover the controls and keep the shop button hidden.
    if (ChatMessageEnterLayout* layout = ChatMessageEnterLayout::get(); layout && layout->visible) layout->CloseLayout();
}

void GameChatManager::OpenChat() {
    ChatMessageEnterLayout* layout = ChatMessageEnterLayout::get();
    if (!layout) return;
    if (layout->visible)
        layout->CloseLayout();
    else
        layout->ShowMessageEnterLayout();
}

}  // namespace kestrel
