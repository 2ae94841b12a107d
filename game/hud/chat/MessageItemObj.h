#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Team.h"
#include "game/foundation/UiPanel.h"

namespace kestrel {

struct ChatMessage;

// Who wrote a line, as the room knows them now.
struct ChatLineSender {
    std::string nickname;
    Team team = Team::Null;
    bool ready = false;
    bool master = false;
};

// One chat line: the sender's name and the text, with the room screen's creator and ready icons.
class MessageItemObj : public UiPanel {
public:
    static constexpr const char* kTemplate = "chat/message_line";
    static constexpr int kFontSize = 12;
    static constexpr float kNameGap = 4;
    // The room screen's icons sit at the start of the line, before the name.
    static constexpr float kIconsWidth = 30;
    static constexpr engine::Color kLeftColor{0.55f, 0.56f, 0.6f, 1};

    // "<nickname>:"; a sender who has left the room is only an actor number: "#<actor>:".
    static std::string NameOf(const std::optional<ChatLineSender>& sender, int actorId);
    // The team's colour; grey for a sender who has left (or has no side).
    static engine::Color NameColorOf(const std::optional<ChatLineSender>& sender);

    // Fills the line; the name (after the icons' column when they are shown) takes its own width
    // and the text starts after it.
    void Setup(const std::optional<ChatLineSender>& sender, const ChatMessage& message, bool showIcons);
    // The text `width` wide, wrapping onto more lines when longer; the line takes the text's height.
    void SetTextWidth(float width);
    float NameWidth() const;
    // Icons, name, gap and text.
    float Width() const;
    float Height() const;

    engine::Ref<engine::Image> readyIcon;
    engine::Ref<engine::Image> creatorIcon;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> text;

private:
    float NameStart() const;
    bool withIcons = false;
};

}  // namespace kestrel
