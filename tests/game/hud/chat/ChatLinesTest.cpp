// The match's fading chat lines, fed as the connection would after messages arrive.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/hud/chat/ChatLines.h"
#include "game/hud/controls/ScreenHelper.h"
#include "tests/game/hud/chat/ChatFixture.h"

namespace kestrel {
namespace {

using test::ChatFixture;

class ChatLinesTest : public ChatFixture {};

// Follows two lines through their life, with the clock started when they are built. Every wait is
// derived from the manager's constants, so the test still holds if the durations change.
TEST_F(ChatLinesTest, TheLastLineFadesInAndEveryLineFadesOutFiveSecondsAfterItWasBuilt) {
    Chat()->OnGetMessages({Message(1, "first", 1000), Message(2, "second", 2000)});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Only the newest line fades in; the one before it is fully visible at once.
    EXPECT_EQ(Alpha(lines[0]), 1);
    EXPECT_EQ(Alpha(lines[1]), 0);
    StepSeconds(GameChatManager::kFadeIn / 2);
    EXPECT_GT(Alpha(lines[1]), 0.05f);
    EXPECT_LT(Alpha(lines[1]), 0.95f);
    StepSeconds(GameChatManager::kFadeIn / 2 + 0.02f);
    EXPECT_EQ(Alpha(lines[1]), 1);
    // The fade-in parts above took kFadeIn + 0.02 s, so this wait ends at kShownFor - 0.08 s,
    // while both lines must still be solid.
    StepSeconds(GameChatManager::kShownFor - GameChatManager::kFadeIn - 0.1f);  // just before 5 s
    EXPECT_EQ(Alpha(lines[0]), 1);
    EXPECT_EQ(Alpha(lines[1]), 1);
    // Ends at kShownFor + 0.02 s plus half of the fade-out, so the first line must be partly
    // transparent. The next wait goes 0.04 s past the end of the fade.
    StepSeconds(0.1f + GameChatManager::kFadeOut / 2);
    EXPECT_LT(Alpha(lines[0]), 0.95f);
    EXPECT_GT(Alpha(lines[0]), 0.05f);
    StepSeconds(GameChatManager::kFadeOut / 2 + 0.02f);
    EXPECT_EQ(Alpha(lines[0]), 0);
    EXPECT_EQ(Alpha(lines[1]), 0);
}

TEST_F(ChatLinesTest, NewMessagesRebuildTheLinesInTheOrderGivenShowingAtMostTheLastFifty) {
    std::vector<ChatMessage> messages;
    // Builds m0 to m59. With the limit of fifty the first ten drop out, which leaves m10 to m59.
    for (int i = 0; i < 60; ++i) messages.push_back(Message(1, "m" + std::to_string(i), 1000 + i));
    Chat()->OnGetMessages(messages);
    // Feeding the same list again would leave 100 lines if the earlier ones stayed.
    Chat()->OnGetMessages(messages);  // the old lines go
    // Gives the removal of the old lines and the layout of the new ones a frame before they are
    // counted and measured.
    StepFrames(1);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), ChatLines::kMaxLines);
    EXPECT_EQ(lines.front()->text->GetText(), "m10");
    EXPECT_EQ(lines.back()->text->GetText(), "m59");
    // The newest stays in view at the bottom of the holder; the oldest leave over its top.
    const engine::Rect holder = Chat()->messagesHolder->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect last = lines.back()->rectTransform->WorldRect();
    EXPECT_NEAR(last.yMin(), holder.yMin(), 1);
    // The y axis points up, so a lower edge above the holder's upper edge means that the oldest
    // line lies completely outside.
    EXPECT_GT(lines.front()->rectTransform->WorldRect().yMin(), holder.yMax());
}

TEST_F(ChatLinesTest, ALongTextWrapsAtAQuarterOfTheCanvasAndAShortOneKeepsItsWidth) {
    std::string longText;
    // 150 characters with spaces to break at, far more than fits in a quarter of the canvas.
    for (int i = 0; i < 30; ++i) longText += "word ";
    Chat()->OnGetMessages({Message(1, "gg", 1000), Message(1, longText, 2000)});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    engine::Text* shortText = lines[0]->text.Get();
    engine::Text* wrapped = lines[1]->text.Get();
    // A short text isn't stretched to the limit: its box is as wide as the text itself, give or
    // take rounding.
    EXPECT_NEAR(shortText->GetRectTransform()->LocalRect().width, shortText->PreferredWidth(), 1.5f);
    EXPECT_LE(wrapped->GetRectTransform()->LocalRect().width, ScreenHelper::GetScreenWidth() / 4 + 0.01f);
    // The line object has to grow with its wrapped text, or neighbouring lines would overlap.
    EXPECT_GT(lines[1]->Height(), 2 * lines[0]->Height());
    // Centred in the holder, with no icons in the match.
    const engine::Rect holder = Chat()->messagesHolder->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect line = lines[0]->rectTransform->WorldRect();
    EXPECT_NEAR(line.Center().x, holder.Center().x, 1);
    EXPECT_FALSE(lines[0]->creatorIcon->Enabled());
    EXPECT_FALSE(lines[0]->readyIcon->Enabled());
}

TEST_F(ChatLinesTest, ASenderNoLongerInTheRoomIsShownByActorNumberInGrey) {
    // This fixture joins no room, so actor 7 can't be matched to a player. The name falls back to
    // the number, with the same colon that follows a nickname.
    Chat()->OnGetMessages({Message(7, "still here?", 1000)});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->playerName->GetText(), "#7:");
    EXPECT_EQ(lines[0]->playerName->GetColor(), MessageItemObj::kLeftColor);
    EXPECT_EQ(lines[0]->text->GetText(), "still here?");
}

}  // namespace
}  // namespace kestrel
