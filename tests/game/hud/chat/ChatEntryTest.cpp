// The chat's entry panel and button: what it announces, how it fades, what it prepares, and that an
// offline match has no chat.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Utf8.h"
#include "game/foundation/listeners/IOnChatVisibleStateChanged.h"
#include "game/hud/shop/GameShopAreaChecker.h"
#include "game/match/SpawnPoint.h"
#include "tests/game/hud/ShopFixture.h"
#include "tests/game/hud/chat/ChatFixture.h"

namespace kestrel {
namespace {

using test::ChatFixture;

// Stores the announcements in order, so a test can check how often and in which sequence they
// came. It is only added to an object of its own and is never registered with the chat.
struct VisibilityEar : engine::Behaviour, IOnChatVisibleStateChanged {
    void OnChatVisibleStateChanged(bool visible) override { heard.push_back(visible); }
    std::vector<bool> heard;
};

class ChatEntryTest : public ChatFixture {
protected:
    // Searches by name below the chat's own object, so one helper serves both the button that
    // opens the panel and the one inside it that closes it.
    void Tap(const std::string& name) {
        engine::GameObject* target = Util::GetChildWithName(Chat()->GetGameObject(), name);
        ASSERT_NE(target, nullptr) << name;
        engine::Vector2 centre = target->GetComponent<engine::RectTransform>()->WorldRect().Center();
        engine::EventSystem::Get().PointerDown(0, centre);
        engine::EventSystem::Get().PointerUp(0, centre);
    }
    engine::CanvasGroup* Panel() const { return Entry()->canvasGroup.Get(); }
};

TEST_F(ChatEntryTest, TheButtonOpensThePanelWhichFadesInTakesTouchesAndAnnouncesItself) {
    auto* ear = engine::GameObject::Create("Ear")->AddComponent<VisibilityEar>();
    // The closed panel must be both invisible and open to touches passing through; alpha alone
    // would not stop it from blocking the game beneath.
    EXPECT_EQ(Panel()->Alpha(), 0);
    EXPECT_FALSE(Panel()->BlocksRaycasts());
    Tap("ChatButton");
    EXPECT_TRUE(Entry()->visible);
    // Touches are accepted from the first moment, while the panel is still fading in.
    EXPECT_TRUE(Panel()->Interactable());
    EXPECT_TRUE(Panel()->BlocksRaycasts());
    EXPECT_TRUE(Chat()->inputField->IsFocused());
    EXPECT_EQ(ear->heard, (std::vector<bool>{true}));
    // Half the fade should give roughly half the alpha. The wide bounds only rule out a jump to
    // either end, so frame rounding doesn't matter.
    StepSeconds(ChatMessageEnterLayout::kFade / 2);
    EXPECT_GT(Panel()->Alpha(), 0.05f);
    EXPECT_LT(Panel()->Alpha(), 0.95f);
    // The extra 0.02 s carries the clock past the end of the fade, where alpha must be exactly 1.
    StepSeconds(ChatMessageEnterLayout::kFade / 2 + 0.02f);
    EXPECT_EQ(Panel()->Alpha(), 1);

    Tap("ChatCloseButton");
    EXPECT_FALSE(Entry()->visible);
    // Input is cut off at once, although the panel stays partly visible until the fade ends.
    EXPECT_FALSE(Panel()->Interactable());
    EXPECT_FALSE(Panel()->BlocksRaycasts());
    // The whole history since the start: one true from opening, then false twice, since closing
    // through this button is announced two times.
    EXPECT_EQ(ear->heard, (std::vector<bool>{true, false, false}));
    StepSeconds(ChatMessageEnterLayout::kFade + 0.02f);
    EXPECT_EQ(Panel()->Alpha(), 0);
    Tap("ChatButton");
    Tap("ChatButton");  // the button closes what it opened
    EXPECT_FALSE(Entry()->visible);
}

TEST_F(ChatEntryTest, EnterInAnEmptyFieldSendsNothing) {
    engine::LogCapture log;
    Entry()->ShowMessageEnterLayout();
    // The field has focus but nothing was typed. Neither the success line nor the failure line may
    // be logged, which shows that no send was even tried.
    engine::EventSystem::Get().KeyDown(engine::UiKey::Enter, {});
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("send suc:"), std::string::npos) << line;
        EXPECT_EQ(line.find("not sent"), std::string::npos) << line;
    }
    // The panel closes after a real send, so staying open is a further sign that nothing went out.
    EXPECT_TRUE(Entry()->visible);
}

struct PrepareCase {
    std::string typed;
    std::string prepared;
};

// PrepareText is static and works on plain strings, so these cases need no engine or chat.
class ChatPrepareTest : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(ChatPrepareTest, TheSendButtonTrimsCutsToAHundredAndMasksTheListedWords) {
    EXPECT_EQ(ChatMessageEnterLayout::PrepareText(GetParam().typed), GetParam().prepared);
}

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// A listed word is replaced by three asterisks whatever its length, in any letter case and also
// inside longer words: "Dickens" becomes "***ens". Three words run together give nine asterisks.
// Text made only of spaces becomes empty. The last case has 120 two-byte letters and keeps 100 of
// them, which is 200 bytes; a limit counted in bytes would keep only 50.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChatPrepareTest,
    ::testing::Values(PrepareCase{"  gg wp \t", "gg wp"}, PrepareCase{"   ", ""},
                      PrepareCase{"What the FUCK, Bob", "What the ***, Bob"},
                      PrepareCase{"shit shitty Dickens", "*** ***ty ***ens"},
                      PrepareCase{"bitchbastardpussy", "*********"},
                      PrepareCase{Repeat("a", 120), Repeat("a", 100)},
                      // Characters, not bytes: a cut never splits one.
                      PrepareCase{Repeat("é", 120), Repeat("é", 100)}));

// An offline match: the classic interface with the shop, on desert_2.
class OfflineChatTest : public test::ShopFixture {};

TEST_F(OfflineChatTest, OfflineTheMatchHasNoChatButtonAndNoChatManager) {
    StartMatch(Team::CT);
    StepFrames(2);
    EXPECT_EQ(GameChatManager::get(), nullptr);
    bool button = false;
    // Searches by name over the rectangles of the whole scene, because without a chat manager
    // there is no chat object to start from.
    for (auto* rect : engine->FindObjectsOfType<engine::RectTransform>(true))
        if (rect->GetGameObject()->Name() == "ChatButton") button = true;
    EXPECT_FALSE(button);
}

TEST_F(OfflineChatTest, TheOpenEntryPanelHidesTheShopButtonInsideTheArea) {
    StartMatch(Team::CT);
    // Stands the player on the first CT spawn point found, where the shop button is expected to
    // appear.
    for (SpawnPoint* point : engine->FindObjectsOfType<SpawnPoint>(true))
        if (point->team == Team::CT) {
            Teleport(0, point->GetTransform()->Position());
            break;
        }
    StepSeconds(1);
    auto* checker = engine->FindObjectOfType<GameShopAreaChecker>(true);
    ASSERT_NE(checker, nullptr);
    // A precondition: if the button weren't showing, its disappearance below would prove nothing.
    ASSERT_TRUE(checker->isBtnVisible);
    // The entry panel exists in an offline match even though the chat manager does not.
    ChatMessageEnterLayout* entry = ChatMessageEnterLayout::get();
    ASSERT_NE(entry, nullptr);
    entry->ShowMessageEnterLayout();
    // The checker hears of the panel at once, but the button needs time to go, hence the wait
    // before the next checks.
    EXPECT_TRUE(checker->chatVisible);
    StepSeconds(1);
    EXPECT_FALSE(checker->isBtnVisible);
    EXPECT_EQ(ShopButton()->canvasGroup->Alpha(), 0);
    entry->CloseLayout();
    EXPECT_FALSE(checker->chatVisible);
    // The player hasn't moved, so closing the panel is enough to bring the button back.
    StepSeconds(1);
    EXPECT_TRUE(checker->isBtnVisible);
}

}  // namespace
}  // namespace kestrel
