// The room screen's chat list, headless, with ConnectionManager installed as `kestrel --online`
// does; a plain room client and chat client play a second player.
#include <gtest/gtest.h>

#include <functional>

#include "game/catalogue/Colors.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/hud/chat/MessageItemObj.h"
#include "game/menu/room/ChatList.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/connection/ConnectionStateManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "rooms/chatclient/ChatClient.h"
#include "tests/game/multiplayer/OnlineMenuFixture.h"

namespace kestrel {
namespace {

// When SetUp has finished, the local player is in a room it created, marked ready and subscribed
// to the room's chat. The second player is not there until a test calls OtherJoins.
class RoomChatListTest : public test::OnlineMenuFixture {
protected:
    void SetUp() override {
        OnlineMenuFixture::SetUp();
        LoadMenu();
        manager->Connect(true);
        ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::InLobby); }));
        GameInfo::Get().map = Map::Dust;
        manager->JoinRandomRoom(Map::Dust);
        // Being in the room is not enough: the ready mark and the chat channel arrive separately,
        // and the tests rely on both. Nothing here sets the mark, so the game itself has to.
        ASSERT_TRUE(StepUntil([this] {
            const rooms::RoomPlayer* local = manager->Client().LocalPlayer();
            return local && Extensions::IsReady(*local) && manager->Chat()->Channel(manager->Client().RoomName());
        }));
    }

    // The game's frames with the second player serviced between them.
    bool StepUntil(const std::function<bool()>& done) {
        // Hides the base version so that waits in this fixture also drive the second player.
        // Without that its connection would make no progress. The chat client is null until
        // OtherJoins creates it.
        return OnlineMenuFixture::StepUntil(done, [this] {
            other.Service();
            if (otherChat) otherChat->Service();
        });
    }

    // A second player in the room, subscribed to its chat.
    void OtherJoins() {
        rooms::ConnectSettings settings;
        settings.port = service.RoomPort();
        settings.appId = "kestrel";
        other.SetNickname("Bo");
        ASSERT_TRUE(other.Connect(settings));
        ASSERT_TRUE(StepUntil([&] { return other.IsConnected(); }));
        ASSERT_TRUE(other.JoinRoom(manager->Client().RoomName()));
        // Waits for both views of the join, since the second client can know it is in the room
        // before the game's client counts two players.
        ASSERT_TRUE(StepUntil([&] { return other.InRoom() && manager->Client().PlayerCount() == 2; }));
        otherChat = std::make_unique<rooms::ChatClient>(otherEar, "127.0.0.1", service.Settings().chatPort);
        otherChat->Connect("kestrel", "1", "Bo");
        // The subscription needs the room's name and link token, which the second client reads
        // from the room it has joined, so this comes after the join.
        ASSERT_TRUE(otherChat->Subscribe({{other.RoomName(), other.LinkToken()}}));
        ASSERT_TRUE(StepUntil([&] { return otherChat->Channel(other.RoomName()) != nullptr; }));
    }
    // The caller chooses the date, so a message can arrive late yet carry an early time.
    void OtherSays(const std::string& text, std::int64_t unixMillis) {
        ChatMessage message{other.LocalActor(), text, ChatMessage::DateBinaryFromUnixMillis(unixMillis)};
        ASSERT_TRUE(otherChat->Publish(other.RoomName(), message.ConvertToString()));
    }
    void ISay(const std::string& text, std::int64_t unixMillis) {
        manager->SendMessageToChat(ChannelType::Room,
                                   {manager->Client().LocalActor(), text, ChatMessage::DateBinaryFromUnixMillis(unixMillis)});
    }

    // Reads the lines in the order of the holder's children, top first, and skips children that
    // are not messages. It is empty while the list does not exist, which lets the waits poll it
    // from the start. Fetch it again after a new message instead of holding on to old pointers.
    std::vector<MessageItemObj*> Lines() const {
        std::vector<MessageItemObj*> lines;
        ChatList* list = Find<ChatList>();
        if (!list) return lines;
        for (engine::Transform* child : Util::GetAllChild(list->messagesHolder->GetTransform()))
            if (auto* line = child->GetGameObject()->GetComponent<MessageItemObj>()) lines.push_back(line);
        return lines;
    }

    rooms::RoomClient other;
    rooms::ChatClientListener otherEar;
    std::unique_ptr<rooms::ChatClient> otherChat;
};

TEST_F(RoomChatListTest, MessagesListOldestFirstWithTheCreatorsIconOnTheMastersOwn) {
    OtherJoins();
    // Sent first but dated 5000, while Bo's line comes second with 4000. The list must go by date,
    // so Bo ends up at index 0. Waiting for the first line before sending the second fixes the
    // order of arrival.
    ISay("from the creator", 5000);
    ASSERT_TRUE(StepUntil([this] { return Lines().size() == 1; }));
    OtherSays("from bo, written earlier", 4000);
    ASSERT_TRUE(StepUntil([this] { return Lines().size() == 2; }));
    auto lines = Lines();
    EXPECT_EQ(lines[0]->playerName->GetText(), "Bo:");
    EXPECT_EQ(lines[0]->text->GetText(), "from bo, written earlier");
    EXPECT_FALSE(lines[0]->creatorIcon->Enabled());
    EXPECT_FALSE(lines[0]->readyIcon->Enabled());  // Bo never said ready
    // The local player created the room, so its line carries the creator's icon.
    const rooms::RoomPlayer& me = *manager->Client().LocalPlayer();
    EXPECT_EQ(lines[1]->playerName->GetText(), me.nickname + ":");
    EXPECT_EQ(lines[1]->playerName->GetColor(), Colors::GetColorByTeam(Extensions::GetTeam(me)));
    EXPECT_TRUE(lines[1]->creatorIcon->Enabled());
    EXPECT_TRUE(lines[1]->readyIcon->Enabled());
    // Inside the list, which clips what leaves it.
    const engine::Rect list = Find<ChatList>()->messagesHolder->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_TRUE(list.Contains(lines[1]->creatorIcon->GetRectTransform()->WorldRect().Center()));
    EXPECT_TRUE(list.Contains(lines[1]->readyIcon->GetRectTransform()->WorldRect().Center()));
    // The text takes what the name leaves of the list's width.
    const float listWidth = Find<ChatList>()->messagesHolder->GetComponent<engine::RectTransform>()->LocalRect().width;
    EXPECT_NEAR(lines[1]->text->GetRectTransform()->LocalRect().width,
                listWidth - MessageItemObj::kIconsWidth - lines[1]->NameWidth() - ChatList::kNameMargin, 0.01f);
    // The newest line fades in; the others show at once.
    EXPECT_LT(lines[1]->canvasGroup->Alpha(), 1);
    EXPECT_EQ(lines[0]->canvasGroup->Alpha(), 1);
    // The extra 0.02 seconds carries the time past the end of the fade, so the alpha has settled
    // at 1.
    StepSeconds(ChatList::kFadeIn + 0.02f);
    EXPECT_EQ(lines[1]->canvasGroup->Alpha(), 1);
}

TEST_F(RoomChatListTest, ALineOfAPlayerWhoHasLeftShowsTheActorNumberInGrey) {
    OtherJoins();
    // Read while Bo is still in the room, for comparison with the line once he is gone.
    const int bo = other.LocalActor();
    OtherSays("bye", 1000);
    ASSERT_TRUE(StepUntil([this] { return Lines().size() == 1; }));
    other.LeaveRoom();
    ASSERT_TRUE(StepUntil([this] { return manager->Client().PlayerCount() == 1; }));
    // A new message brings the whole list to the screen again, now that Bo's name can no longer be
    // looked up among the room's players.
    ISay("see you", 2000);
    // The size is tested first, so index 1 is not read before the second line exists.
    ASSERT_TRUE(StepUntil([this] { return Lines().size() == 2 && Lines()[1]->text->GetText() == "see you"; }));
    EXPECT_EQ(Lines()[0]->playerName->GetText(), "#" + std::to_string(bo) + ":");
    EXPECT_EQ(Lines()[0]->playerName->GetColor(), MessageItemObj::kLeftColor);
}

}  // namespace
}  // namespace kestrel
