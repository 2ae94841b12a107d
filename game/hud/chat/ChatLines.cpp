/*
 * Rebuilds a holder's chat lines from a message list, places them and fades in the newest. Callers
 * run Fill, give each line its width, then call Stack, which needs final heights, and FadeInLast.
 * Nothing is kept between calls.
 */
#include "game/hud/chat/ChatLines.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Util.h"
#include "game/hud/chat/MessageItemObj.h"
#include "game/hud/chat/RoomChat.h"
#include "game/multiplayer/chat/ChatMessage.h"

namespace kestrel {

// The next Fill on this holder destroys these lines, so the returned pointers must not be kept
// past it.
std::vector<MessageItemObj*> ChatLines::Fill(engine::GameObject& holder, const std::string& lineTemplate,
                                             const std::vector<ChatMessage>& messages, bool showIcons) {
    Util::DestroyAllChilds(holder.GetTransform());
    std::vector<MessageItemObj*> lines;
    // Comparing first keeps the unsigned subtraction from wrapping: 60 messages start at index 10,
    // 30 start at 0.
    const std::size_t first = messages.size() > kMaxLines ? messages.size() - kMaxLines : 0;
    for (std::size_t i = first; i < messages.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(lineTemplate, holder.GetTransform());
        auto* line = go ? go->GetComponent<MessageItemObj>() : nullptr;
        if (!line) break;
        line->Setup(RoomChat::SenderOf(messages[i]), messages[i], showIcons);
        lines.push_back(line);
    }
    return lines;
}

void ChatLines::Stack(engine::RectTransform& holder, const std::vector<MessageItemObj*>& lines, bool centred) {
    float total = 0;
    for (MessageItemObj* line : lines) total += line->Height();
    const engine::Rect area = holder.LocalRect();
    // Positive y is above the holder's top edge. Five lines of 16 in a holder 64 high give 80 - 64
    // = 16, so the oldest sits just over the top and the newest ends at -64, the bottom.
    float top = std::max(0.f, total - area.height);
    for (MessageItemObj* line : lines) {
        engine::RectTransform* rect = line->rectTransform.Get();
        if (!rect) continue;
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({centred ? (area.width - line->Width()) / 2 : 0, top});
        top -= line->Height();
    }
}

void ChatLines::FadeInLast(const std::vector<MessageItemObj*>& lines, float duration) {
    for (MessageItemObj* line : lines) {
        engine::CanvasGroup* group = line->canvasGroup.Get();
        if (!group) continue;
        if (line != lines.back()) {
            group->SetAlpha(1);
            continue;
        }
        group->SetAlpha(0);
        engine::UiTweens::Fade(group, 1, duration);
    }
}

}  // namespace kestrel
