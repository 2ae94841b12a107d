// The match's chat against the room service and chat of kestrel-server on loopback ports: what
// the field sends travels through the server and comes back as lines.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/RectTransform.h"
#include "game/catalogue/Colors.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/connection/ConnectionStateManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "tests/game/hud/chat/ChatFixture.h"
#include "game/services/Analytics.h"
#include "tests/game/multiplayer/LoopbackService.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace kestrel {
namespace {

// Connects to a local service and joins a room before each test, so a sent message makes the full
// trip to the server and back. Replies come in while frames are stepped, so tests wait with
// StepUntil and don't expect a line right after sending.
class ChatSendingTest : public test::ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        // The sink is in place before Init, so that nothing reported from then on is missed.
        Analytics::SetSink(&analytics);
        Analytics::Init();
        std::string error;
        ASSERT_TRUE(service.Start(error)) << error;
        engine::Engine::Scope scope(*engine);
        manager = &ConnectionManager::Install(service.Settings());
        manager->Connect(true);
        // A room can be joined only from the lobby, so the next step waits for that state.
        ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::InLobby); }));
        GameInfo::Get().map = Map::Dust;
        manager->JoinRandomRoom(Map::Dust);
        // Being in the room isn't enough. The room's chat channel must also exist, both in the
        // manager and in the chat client under the room's name, before messages can travel.
        ASSERT_TRUE(StepUntil([this] {
            return manager->Client().InRoom() && manager->GetChannel(ChannelType::Room) &&
                   manager->Chat()->Channel(manager->Client().RoomName());
        }));
        // The sender's name is coloured by team. The team is set through the client and then
        // awaited, so the tests start with a known colour.
        Extensions::SetTeam(manager->Client(), *manager->Client().LocalPlayer(), Team::T);
        ASSERT_TRUE(StepUntil([this] { return Extensions::GetTeam(*manager->Client().LocalPlayer()) == Team::T; }));
    }

    void TearDown() override {
        // The sink is a member of this fixture and is destroyed with it, so Analytics must let go
        // of it first.
        Analytics::SetSink(nullptr);
        ChatFixture::TearDown();
    }

    // Advances the game one frame between checks of the condition. Callers assert the result,
    // since the condition may not come true.
    bool StepUntil(const std::function<bool()>& done) {
        return test::StepUntil([this] { StepFrames(1); }, done);
    }
    // Goes through the event system to the focused field, so the entry panel has to be opened
    // first.
    void Type(const std::string& text) { engine::EventSystem::Get().TextInput(text); }
    void PressEnter() { engine::EventSystem::Get().KeyDown(engine::UiKey::Enter, {}); }

    test::RecordingAnalyticsSink analytics;
    test::LoopbackService service;
    ConnectionManager* manager = nullptr;
};

TEST_F(ChatSendingTest, EnterSendsTheTextAsTypedEvenOnlySpacesAndClearsTheField) {
    Entry()->ShowMessageEnterLayout();
    Type("  ");
    // Read just before sending, so that the message's own time must lie between this value and the
    // time of the check.
    const std::int64_t before = Util::GetTime();
    PressEnter();
    EXPECT_EQ(Chat()->inputField->GetText(), "");
    EXPECT_FALSE(Entry()->visible);  // back to the match once sent
    ASSERT_TRUE(StepUntil([this] { return Lines().size() == 1; }));
    std::vector<ChatMessage> messages = manager->GetChatMessages();
    ASSERT_EQ(messages.size(), 1u);
    // Enter sends the raw text. The send button would have trimmed the two spaces to nothing.
    EXPECT_EQ(messages[0].message, "  ");
    EXPECT_EQ(messages[0].actorId, manager->Client().LocalActor());
    // Masking out the tick bits leaves only the bits for the kind of date, which must say UTC.
    EXPECT_EQ(messages[0].dateBinary & ~ChatMessage::kTicksMask, ChatMessage::kUtcKind);
    EXPECT_GE(messages[0].UnixMillis(), before);
    EXPECT_LE(messages[0].UnixMillis(), Util::GetTime());
    MessageItemObj* line = Lines()[0];
    EXPECT_EQ(line->text->GetText(), "  ");
    // This sender is still in the room, so the nickname is shown and not the actor number.
    EXPECT_EQ(line->playerName->GetText(), manager->Client().LocalPlayer()->nickname + ":");
    EXPECT_EQ(line->playerName->GetColor(), Colors::GetColorByTeam(Team::T));
    EXPECT_EQ(analytics.Count("Game/Chat/MessageSend"), 1);
}

TEST_F(ChatSendingTest, TheSendButtonPublishesThePreparedTextThenClosesAndClears) {
    Entry()->ShowMessageEnterLayout();
    Type("   Holy SHIT   ");
    engine::GameObject* send = Util::GetChildWithName(Chat()->GetGameObject(), "ChatSendButton");
    ASSERT_NE(send, nullptr);
    engine::Vector2 centre = send->GetComponent<engine::RectTransform>()->WorldRect().Center();
    engine::EventSystem::Get().PointerDown(0, centre);
    engine::EventSystem::Get().PointerUp(0, centre);
    EXPECT_FALSE(Entry()->visible);
    EXPECT_EQ(Entry()->messageText->GetText(), "");
    ASSERT_TRUE(StepUntil([this] { return Lines().size() == 1; }));
    // The tap that ended the editing sent nothing of its own.
    StepSeconds(0.3f);
    ASSERT_EQ(manager->GetChatMessages().size(), 1u);
    // The outer spaces are trimmed and the listed word is masked, while "Holy" keeps its spelling.
    EXPECT_EQ(manager->GetChatMessages()[0].message, "Holy ***");
    EXPECT_EQ(analytics.Count("Game/Chat/MessageSend"), 1);
}

TEST_F(ChatSendingTest, LinesFollowTheSendTimeNotTheArrival) {
    // The message published first carries the later time, 2000 ms against 1000 ms. Arrival order
    // and time order therefore differ, and only sorting by time can pass.
    manager->SendMessageToChat(ChannelType::Room,
                               {manager->Client().LocalActor(), "sent second", ChatMessage::DateBinaryFromUnixMillis(2000)});
    manager->SendMessageToChat(ChannelType::Room,
                               {manager->Client().LocalActor(), "sent first", ChatMessage::DateBinaryFromUnixMillis(1000)});
    ASSERT_TRUE(StepUntil([this] { return Lines().size() == 2; }));
    EXPECT_EQ(Lines()[0]->text->GetText(), "sent first");
    EXPECT_EQ(Lines()[1]->text->GetText(), "sent second");
}

}  // namespace
}  // namespace kestrel
