/*
 * Runs the typing panel of the match chat: it opens and closes with a fade, tells listeners about
 * its visibility, and cleans up the text before sending. ShowMessageEnterLayout and CloseLayout
 * share SetShown, which keeps the visible flag that Start and the chat button read. SendMessage
 * prepares the field's text, hands it to RoomChat and closes the panel.
 */
#include "game/hud/chat/ChatMessageEnterLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/platform/Platform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Utf8.h"
#include "game/foundation/Util.h"
#include "game/foundation/listeners/IOnChatVisibleStateChanged.h"
#include "game/hud/chat/RoomChat.h"
#include "game/profile/SettingsData.h"

namespace kestrel {

namespace {

constexpr std::array<std::string_view, 6> kFilteredWords{"fuck", "shit", "dick", "bitch", "bastard", "pussy"};

void Announce(bool visible) {
    Util::Raise<IOnChatVisibleStateChanged>([visible](IOnChatVisibleStateChanged& l) { l.OnChatVisibleStateChanged(visible); });
}

std::string Trim(const std::string& s) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(s.begin(), s.end(), space);
    // The backward search stops at begin, so a string of nothing but spaces gives an empty result.
    auto end = std::find_if_not(s.rbegin(), std::string::const_reverse_iterator(begin), space).base();
    return std::string(begin, end);
}

}  // namespace

void ChatMessageEnterLayout::Start() {
    // Opened in the frame it was made: it stays open.
    if (visible) return;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0);
        Util::SetClickable(group, false);
    }
}

void ChatMessageEnterLayout::ShowMessageEnterLayout() {
    SetShown(true);
    Announce(true);
    if (messageText) messageText->ActivateInputField();
}

void ChatMessageEnterLayout::CloseLayout() {
    SetShown(false);
    if (messageText) messageText->DeactivateInputField();
    Announce(false);
    Announce(false);
}

void ChatMessageEnterLayout::SetShown(bool shown) {
    // Set before the canvas group check, so the flag is right even for a panel without a group.
    visible = shown;
    if (SettingsData::GetVibration()) engine::Platform::Vibrate(kVibrationMs);
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // Ends a fade still running, so that opening and closing within 0.3 s does not leave two
    // tweens pulling on the same alpha.
    engine::Tweens::Kill(group);
    engine::UiTweens::Fade(group, shown ? 1.f : 0.f, kFade);
    Util::SetClickable(group, shown);
}

std::string ChatMessageEnterLayout::PrepareText(const std::string& typed) {
    std::u32string chars = engine::utf8::Decode(Trim(typed));
    // Cut on decoded characters rather than bytes, so a multi-byte character is never split.
    if (chars.size() > kMaxCharacters) chars.resize(kMaxCharacters);
    std::string text = engine::utf8::Encode(chars);
    // Matched in lower case; the rest of the text keeps the case it was typed in.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::string_view word : kFilteredWords) {
        // Both strings get the same replacement, so an offset found in lower stays valid in text.
        // In "You Bastard!" the match is at 4, the text becomes "You ***!" and the search resumes
        // at 7, past the stars.
        for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 3)) {
            text.replace(at, word.size(), "***");
            lower.replace(at, word.size(), "***");
        }
    }
    return text;
}

void ChatMessageEnterLayout::SendMessage() {
    std::string text = messageText ? PrepareText(messageText->GetText()) : "";
    if (messageText) messageText->SetText("");
    if (!text.empty()) RoomChat::SendToRoom(text);
    CloseLayout();
}

}  // namespace kestrel
