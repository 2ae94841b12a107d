/*
 * Builds the chat's interface objects in code: the message line template and, for a match, the
 * chat button, the entry panel and the clipped holder for lines. AddMatchChat creates the
 * GameChatManager first, because the holder, the button and the input field are then stored in it.
 * Register makes the line template available to ChatLines::Fill, so it has to run before the first
 * lines are filled.
 */
#include "game/hud/chat/ChatTemplates.h"

#include <algorithm>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/RectMask2D.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/Util.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/hud/chat/ChatMessageEnterLayout.h"
#include "game/hud/chat/GameChatManager.h"
#include "game/hud/chat/MessageItemObj.h"
#include "game/hud/controls/ControlLayout.h"
#include "game/hud/gungame/GunGameStandings.h"
#include "game/hud/panels/FeedbackTemplates.h"
#include "game/hud/panels/HudStyle.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using W = UiWidgets;
namespace icons = content::icons;

constexpr float kLineHeight = 16;
using F = FeedbackTemplates;
// Distance from the middle of the screen to where the lines must end: half the kill feed plus an
// edge's margin.
constexpr float kKillFeedClearance = F::kKillFeedWidth / 2 + HudStyle::kEdge;
// The chat button and the pause button at the top right.
constexpr float kTopRightButtons = HudStyle::kEdge + 2 * (HudStyle::kBarHeight + 4) + 2 * HudStyle::kGap;

// Positions and widths of the name and text are placeholders; MessageItemObj::Setup and
// SetTextWidth replace them for each message. The icons span x 2 to 14 and 17 to 27, inside the 30
// units of kIconsWidth.
void BuildMessageLine(GameObject& root) {
    W::Place(root, W::At({0, 1}, {0, 0}, {200, kLineHeight}, {0, 1}));
    root.AddComponent<engine::CanvasGroup>();
    W::Card(root, {0.03f, 0.03f, 0.05f, 0.55f});
    auto* line = root.AddComponent<MessageItemObj>();
    line->creatorIcon.Reset(W::Icon(root, "CreatorIcon", icons::kLeaderMark, W::At({0, 1}, {2, -2}, {12, 12}, {0, 1})));
    line->readyIcon.Reset(
        W::Icon(root, "ReadyIcon", icons::kCircle, W::At({0, 1}, {17, -3}, {10, 10}, {0, 1}), Colors::green));
    engine::Text* name = W::Label(root, "Name", "", MessageItemObj::kFontSize,
                                  W::At({0, 1}, {0, 0}, {10, kLineHeight}, {0, 1}), TextAnchor::UpperLeft, true);
    line->playerName.Reset(name);
    engine::Text* text = W::Label(root, "Text", "", MessageItemObj::kFontSize,
                                  W::At({0, 1}, {0, 0}, {100, kLineHeight}, {0, 1}), TextAnchor::UpperLeft);
    // Wrapping makes the preferred height depend on the width, which SetTextWidth relies on.
    text->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
    line->text.Reset(text);
}

// The classic holder stretches from under the top bar down to the default fire button, so its
// lines keep clear of the controls on every screen shape; the gun-game one stays in the top
// band, clear of the standings, the buttons at the top right and the kill feed.
W::Box LinesBox(ChatTemplates::LinesPlace place) {
    const float gap = HudStyle::kGap;
    if (place == ChatTemplates::LinesPlace::TopLeft) {
        const float top = HudStyle::kEdge + HudStyle::kBarHeight + 6;
        const ControlPlacement& fire = ControlLayout::Of(Control::FireLeft);
        const float fireTop = fire.defaultPosition.y + fire.size.y;
        // The anchors span the left half at full height, so the sizes are what is taken off. On a
        // canvas 600 high with top 50, fireTop 200 and gap 6, the height is 600 - 256 = 344; the
        // box ends 206 above the bottom, one gap over the fire button.
        return W::Box{{0, 0}, {0.5f, 1}, {HudStyle::kEdge, -top},
                      {-HudStyle::kEdge - kKillFeedClearance, -(top + fireTop + gap)}, {0, 1}};
    }
    // The wider of the two sides is reserved on both, which keeps the band centred. With 150
    // needed on the left, 120 on the right and a gap of 6, side is 156 and an 800 wide canvas
    // leaves 488.
    const float side = std::max(kGunGameStandingsMargin + kGunGameStandingsWidth, kTopRightButtons) + gap;
    return W::Box{{0, 1}, {1, 1}, {0, -HudStyle::kEdge}, {-2 * side, F::kKillFeedTop - HudStyle::kEdge - gap}, {0.5f, 1}};
}

void BuildEntryPanel(GameObject& chat, GameChatManager& manager) {
    GameObject& panel = W::Node(chat, "ChatMessageEnterLayout",
                                W::At({0.5f, 1}, {0, -HudStyle::kEdge - HudStyle::kBarHeight - 6}, {360, 42}, {0.5f, 1}));
    // Built hidden and not clickable; ChatMessageEnterLayout shows it on demand.
    Util::SetVisibleAndClickable(panel.AddComponent<engine::CanvasGroup>(), false);
    W::Card(panel, {0.05f, 0.06f, 0.08f, 0.9f});
    auto* layout = panel.AddComponent<ChatMessageEnterLayout>();

    // The field covers x 6 to 256 of the 360 wide panel, the send button 264 to 320 and the close
    // button 324 to 354, so widening one means moving the others.
    GameObject& field = W::Node(panel, "ChatInput", W::Box{{0, 0.5f}, {0, 0.5f}, {6, 0}, {250, 30}, {0, 0.5f}});
    engine::Image* back = W::Card(field, {0.01f, 0.01f, 0.02f, 0.95f});
    back->SetRaycastTarget(true);
    engine::Text* typed = W::Label(field, "Text", "", 14, W::Fill(6), TextAnchor::MiddleLeft);
    engine::Text* hint = W::Label(field, "Placeholder", "Message...", 14, W::Fill(6), TextAnchor::MiddleLeft, false,
                                  {0.5f, 0.5f, 0.55f, 1});
    auto* input = field.AddComponent<engine::InputField>();
    input->SetTargetGraphic(back);
    input->SetTextComponent(typed);
    input->SetPlaceholder(hint);
    input->SetCaretColor(Colors::white);
    // Holds a Ref rather than a plain pointer because the manager destroys itself offline; a
    // submit after that does nothing.
    input->onSubmit.AddListener([ref = engine::Ref<GameChatManager>(&manager)](const std::string&) {
        if (ref) ref->OnEndInput();
    });
    layout->messageText.Reset(input);
    // The panel and the manager share one field: the send button reads it through the layout,
    // Enter through the manager.
    manager.inputField.Reset(input);

    W::TextButton(panel, "ChatSendButton", "SEND", W::At({1, 0.5f}, {-40, 0}, {56, 30}, {1, 0.5f}), Colors::darkBlue,
                  W::Call(layout, &ChatMessageEnterLayout::SendMessage), 13);
    W::TextButton(panel, "ChatCloseButton", "X", W::At({1, 0.5f}, {-6, 0}, {30, 30}, {1, 0.5f}), Colors::darkGrey,
                  W::Call(layout, &ChatMessageEnterLayout::CloseLayout), 14);
}

}  // namespace

void ChatTemplates::Register(engine::Resources& resources) {
    // The check lets Register be called again without registering the template twice.
    if (!resources.HasTemplate(MessageItemObj::kTemplate)) resources.RegisterTemplate(MessageItemObj::kTemplate, BuildMessageLine);
}

void ChatTemplates::AddMatchChat(GameObject& ui, LinesPlace place) {
    GameObject& chat = W::Node(ui, "Chat", W::Fill());
    auto* manager = chat.AddComponent<GameChatManager>();
    GameObject& lines = W::Node(chat, "ChatLines", LinesBox(place));
    // Stack lets overflowing lines rise above the holder's top, and this mask is what hides them
    // there.
    lines.AddComponent<engine::RectMask2D>();
    manager->messagesHolder.Reset(&lines);
    // Left of the pause button.
    const float size = HudStyle::kBarHeight;
    // Shifted left by one button width (size + 4) and a gap, which leaves the corner to the pause
    // button.
    engine::Button* button = W::IconButton(
        chat, "ChatButton", icons::kSocial, "",
        W::At({1, 1}, {-HudStyle::kEdge - size - 4 - HudStyle::kGap, -HudStyle::kEdge}, {size + 4, size}, {1, 1}),
        W::Call(manager, &GameChatManager::OpenChat));
    manager->chatBtn.Reset(button->GetGameObject());
    BuildEntryPanel(chat, *manager);
}

}  // namespace kestrel
