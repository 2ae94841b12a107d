/*
 * Lays out one chat line from left to right: optional icons, the sender's name, then the wrapped
 * text. Setup fills in the content and fixes where the text starts; SetTextWidth comes next and
 * settles the wrapping and the line's own size. Width and Height read the resulting rectangles, so
 * they are final only after both calls.
 */
#include "game/hud/chat/MessageItemObj.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/Colors.h"
#include "game/multiplayer/chat/ChatMessage.h"

namespace kestrel {

std::string MessageItemObj::NameOf(const std::optional<ChatLineSender>& sender, int actorId) {
    return (sender ? sender->nickname : "#" + std::to_string(actorId)) + ":";
}

engine::Color MessageItemObj::NameColorOf(const std::optional<ChatLineSender>& sender) {
    if (!sender || sender->team == Team::Null) return kLeftColor;
    return Colors::GetColorByTeam(sender->team);
}

void MessageItemObj::Setup(const std::optional<ChatLineSender>& sender, const ChatMessage& message, bool showIcons) {
    if (creatorIcon) creatorIcon->SetEnabled(showIcons && sender && sender->master);
    if (readyIcon) readyIcon->SetEnabled(showIcons && sender && sender->ready);
    // Must be set before the positions below, because NameStart reads it.
    withIcons = showIcons;
    if (playerName) {
        playerName->SetText(NameOf(sender, message.actorId));
        playerName->SetColor(NameColorOf(sender));
        if (auto* rect = playerName->GetRectTransform()) {
            rect->SetAnchoredPosition({NameStart(), 0});
            rect->SetSizeDelta({playerName->PreferredWidth() + 1, rect->LocalRect().height});
        }
    }
    if (text) {
        text->SetText(message.message);
        // Uses the name width set just above. With icons and a name 50 wide the text starts at 30
        // + 50 + 4 = 84, without icons at 54.
        if (auto* rect = text->GetRectTransform()) rect->SetAnchoredPosition({NameStart() + NameWidth() + kNameGap, 0});
    }
}

float MessageItemObj::NameStart() const { return withIcons ? kIconsWidth : 0; }

float MessageItemObj::NameWidth() const {
    if (!playerName) return 0;
    auto* rect = playerName->GetRectTransform();
    return rect ? rect->LocalRect().width : 0;
}

void MessageItemObj::SetTextWidth(float width) {
    if (!text) return;
    auto* rect = text->GetRectTransform();
    if (!rect) return;
    // A long name can leave no room or a negative amount; the text still gets a width of 1.
    width = std::max(width, 1.f);
    // The width goes in first because the preferred height on the next line depends on where the
    // text wraps.
    rect->SetSizeDelta({width, rect->LocalRect().height});
    rect->SetSizeDelta({width, text->PreferredHeight()});
    if (rectTransform) rectTransform->SetSizeDelta({Width(), Height()});
}

float MessageItemObj::Width() const {
    float textWidth = 0;
    if (text)
        if (auto* rect = text->GetRectTransform()) textWidth = rect->LocalRect().width;
    return NameStart() + NameWidth() + kNameGap + textWidth;
}

float MessageItemObj::Height() const {
    float height = 0;
    // The name sets a minimum height, so a line with short or empty text still fits it.
    if (playerName) height = std::max(height, playerName->PreferredHeight());
    if (text)
        if (auto* rect = text->GetRectTransform()) height = std::max(height, rect->LocalRect().height);
    return height;
}

}  // namespace kestrel
