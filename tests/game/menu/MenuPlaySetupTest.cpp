/*
 * Checks the way from the menu to a match: the choice of single or multiplayer, the team, the map
 * list and the loading it starts. Offline, a press on a map sets GameInfo and loads the scene;
 * online, the same press selects and then asks the room service to join. A fake connection records
 * those requests, and RoomConnection::SetState stands in for the service's replies. Most tests
 * load the menu, move MenuStateManager to a screen and step time so that its transition can finish
 * before tapping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/match/GameManager.h"
#include "game/match/LoadingManager.h"
#include "game/menu/play/MapItemObj.h"
#include "game/menu/play/MenuChooseSingleOrMulti.h"
#include "game/menu/play/MenuMaps.h"
#include "game/services/Analytics.h"
#include "tests/game/menu/MenuSceneFixture.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace kestrel {
namespace {

using C = ConnectionState;

// Records what the menus ask of the room service.
class FakeConnection : public IRoomConnection {
public:
    // The flag is kept in the recorded text, so a test can tell a first connection from a
    // reconnect.
    void Connect(bool first) override { calls.push_back(first ? "connect first" : "connect"); }
    void JoinLobby() override { calls.push_back("join lobby"); }
    void JoinRandomRoom(Map map) override { calls.push_back("join " + MapsManager::GetMapId(map)); }
    void LeaveRoom() override { calls.push_back("leave"); }
    std::vector<std::string> calls;
};

class MenuPlaySetupTest : public test::MenuSceneFixture {
protected:
    // Both installs are static and take plain pointers to objects of this test, so they are
    // cleared here, or a later test would reach them after their lifetime.
    void TearDown() override {
        RoomConnection::Install(nullptr);
        Analytics::SetSink(nullptr);
        MenuSceneFixture::TearDown();
    }
    // The events reported, without the profile operations.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& r : analytics.records)
            if (r.name.rfind("set ", 0) != 0 && r.name.rfind("increment ", 0) != 0 && r.name != "flush")
                names.push_back(r.name);
        return names;
    }
    test::RecordingAnalyticsSink analytics;
    void ToMaps(bool online) {
        LoadMenu();
        // The mode is set before the state changes, so that the maps screen opens with it already
        // in place.
        GameInfo::Get().isMp = online;
        MenuStateManager::UpdateState(MenuState::Maps);
        StepSeconds(0.6f);
    }
};

TEST_F(MenuPlaySetupTest, FromLaunchToAMatchByTapsOnly) {
    Analytics::SetSink(&analytics);
    // Passing false keeps the launch screens in play, so the policy button and the tap detector
    // are there to be tapped; other tests skip them.
    LoadMenu(false);
    // The order is that of the screens, each tap opening the one that holds the next button. The
    // wait before each tap gives the transition time to end.
    for (const char* name : {"PolicyAcceptButton", "MenuTapDetector", "SingleButton", "TeamTButton", "MapItem_desert_2"}) {
        SCOPED_TRACE(name);
        StepSeconds(0.7f);
        Tap(name);
    }
    StepSeconds(1.5f);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), MapsManager::GetSceneIndexOfMap(Map::Dust));
    EXPECT_NE(GameManager::get(), nullptr);
    // Each value comes from one of the taps: the side from TeamTButton, the offline mode from
    // SingleButton, and the classic mode from the map chosen last.
    EXPECT_EQ(GameInfo::Get().playerTeam, Team::T);
    EXPECT_EQ(GameInfo::Get().gameMode, GameMode::Classic);
    EXPECT_FALSE(GameInfo::Get().isMp);
    StepSeconds(1.5f);
    // The comparison is exact in content and order, so a screen reported twice fails here as well
    // as one left out.
    EXPECT_EQ(Events(), (std::vector<std::string>{"App launch", "Main menu/Single or multi",
                                                  "Main menu/Choose online or not", "Main menu/Choose team",
                                                  "Main menu/Maps", "Game/Start"}));
}

TEST_F(MenuPlaySetupTest, TheMultiplayerStatusFollowsTheConnectionState) {
    struct Row {
        C state;
        engine::Color dot;
        std::string text;
        bool connecting;
        bool disconnected;
    };
    // Connected shares the look of Disconnected, since being connected without a lobby still needs
    // a tap. Only InLobby shows the player count, and only the two connecting states show the
    // progress layout.
    const std::vector<Row> rows = {
        {C::NotYetConnected, Colors::green, "Tap to play", false, false},
        {C::Disconnected, Colors::teamOrange, "Tap to reconnect", false, true},
        {C::InitialConnecting, Colors::green, "Tap to play", true, false},
        {C::Connecting, Colors::green, "Tap to play", true, false},
        {C::Connected, Colors::teamOrange, "Tap to reconnect", false, true},
        {C::InLobby, Colors::green, "Players: 12", false, false},
        {C::InRoom, Colors::green, "Tap to play", false, false},
        {C::LeavingRoom, Colors::green, "Tap to play", false, false},
        {C::LeavingLobby, Colors::green, "Tap to play", false, false},
    };
    LoadMenu();
    auto* screen = Find<MenuChooseSingleOrMulti>();
    ASSERT_NE(screen, nullptr);
    RoomConnection::SetPlayersOnline(12);
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        auto expected = MenuChooseSingleOrMulti::RowFor(row.state, 12);
        EXPECT_EQ(expected.text, row.text);
        EXPECT_EQ(expected.dotColor.r, row.dot.r);
        EXPECT_EQ(expected.connectingShown, row.connecting);
        EXPECT_EQ(expected.disconnectedShown, row.disconnected);
        // What the screen shows, without the state change that takes a lobby to the maps.
        screen->OnMenuStateChanged(MenuState::ChooseSingleOrMulti);
        // Setting InLobby would move the menu on to the maps, so that row is checked through
        // RowFor alone.
        if (row.state != C::InLobby) {
            RoomConnection::SetState(row.state);
            EXPECT_EQ(screen->onlinePlayersText->GetText(), row.text);
            EXPECT_FLOAT_EQ(screen->connectingLayout->Alpha(), row.connecting ? 1.f : 0.f);
            EXPECT_FLOAT_EQ(screen->disconnectedLayout->Alpha(), row.disconnected ? 1.f : 0.f);
            EXPECT_FLOAT_EQ(screen->circleIndicator->GetColor().r, row.dot.r);
        }
    }
}

TEST_F(MenuPlaySetupTest, OfflineMultiplayerShowsReconnectAndStaysPut) {
    LoadMenu();
    MenuStateManager::UpdateState(MenuState::ChooseSingleOrMulti);
    StepSeconds(0.6f);
    auto* screen = Find<MenuChooseSingleOrMulti>();
    // No connection is installed in this test, and the screen treats that like a lost one.
    EXPECT_EQ(screen->onlinePlayersText->GetText(), "Tap to reconnect");
    engine::LogCapture log;
    Tap("MultiButton");
    EXPECT_TRUE(log.Contains("no room service: connect skipped"));
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::ChooseSingleOrMulti));
    // The mode must stay offline too, or a match started afterwards would be taken for a
    // multiplayer one.
    EXPECT_FALSE(GameInfo::Get().isMp);
}

TEST_F(MenuPlaySetupTest, MultiplayerAsksTheServiceByStateAndTheLobbyOpensTheMaps) {
    FakeConnection fake;
    RoomConnection::Install(&fake);
    LoadMenu();
    auto* screen = Find<MenuChooseSingleOrMulti>();
    // The request depends on how far the connection has come: none yet, lost, or connected but
    // outside the lobby.
    const std::vector<std::pair<C, std::string>> cases = {
        {C::Disconnected, "connect"}, {C::NotYetConnected, "connect first"}, {C::Connected, "join lobby"}};
    for (const auto& [state, call] : cases) {
        RoomConnection::SetState(state);
        MenuStateManager::UpdateState(MenuState::ChooseSingleOrMulti);
        // Cleared after the screen has opened, so that only what ChooseMulti itself asks for is
        // compared.
        fake.calls.clear();
        screen->ChooseMulti();
        EXPECT_EQ(fake.calls, std::vector<std::string>{call});
        // Asking alone does not move the menu; the change to InLobby further down does.
        EXPECT_TRUE(MenuStateManager::NowIs(MenuState::ChooseSingleOrMulti));
    }
    // Goes back to Main first, so the jump to the maps starts from a screen that has nothing to do
    // with multiplayer.
    MenuStateManager::UpdateState(MenuState::Main);
    RoomConnection::SetState(C::InLobby);
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Maps)) << "the lobby opens the maps from any screen";
    EXPECT_TRUE(GameInfo::Get().isMp);
}

TEST_F(MenuPlaySetupTest, TheMapListHoldsEveryMapOfBothModes) {
    ToMaps(false);
    for (Map map : MapsManager::GetAllMapsToPlay()) {
        SCOPED_TRACE(MapsManager::GetMapId(map));
        engine::GameObject* item = Active(MenuMaps::ItemName(map));
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->GetComponentInParent<engine::ScrollRect>(), nullptr);
        EXPECT_EQ(item->GetComponentInParent<engine::ScrollRect>()->GetGameObject()->Name(), "MapsScroll");
        auto* obj = item->GetComponent<MapItemObj>();
        EXPECT_EQ(obj->mapNameText->GetText(), MapsManager::GetMapName(map));
        // Offline there is no search, so the duration is a plain zero without the "~" that marks
        // an online estimate.
        EXPECT_EQ(obj->searchDurationText->GetText(), "0:00");
        EXPECT_NE(obj->mapImage->GetSprite(), nullptr);
    }
    EXPECT_EQ(Find<MenuMaps>()->titleText->GetText(), "SINGLE");
    EXPECT_EQ(Find<MenuMaps>()->subtitleText->GetText(), "with bots");
}

TEST_F(MenuPlaySetupTest, AnOfflinePressSetsTheModeFromTheMapAndTwoQuickTapsLoadOnce) {
    ToMaps(false);
    Tap(MenuMaps::ItemName(Map::Trix));
    EXPECT_EQ(GameInfo::Get().map, Map::Trix);
    EXPECT_EQ(GameInfo::Get().gameMode, GameMode::GunGame);
    // One frame lets the overlay appear, so the next tap meets it instead of the item.
    StepFrames(1);
    // The second tap lands on the overlay; a press that still reaches an item loads nothing.
    Tap(MenuMaps::ItemName(Map::Trix));
    // Calls Press directly to get past the overlay, and on another map: had it been accepted, Dust
    // would be in the stack beside Trix.
    Util::GetChildWithName(Active("MenuMaps"), MenuMaps::ItemName(Map::Dust))->GetComponent<MapItemObj>()->Press();
    EXPECT_EQ(LoadingManager::ScenesStack(), std::vector<Map>{Map::Trix});
    StepSeconds(1.3f);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), MapsManager::GetSceneIndexOfMap(Map::Trix));
}

TEST_F(MenuPlaySetupTest, EveryOfflinePressTakesTheModeOfItsMap) {
    ToMaps(false);
    for (Map map : MapsManager::GetAllMapsToPlay()) {
        SCOPED_TRACE(MapsManager::GetMapId(map));
        // All items are pressed in one menu with no frame between them, so a mode left over from
        // the previous map would show up here.
        Util::GetChildWithName(Active("MenuMaps"), MenuMaps::ItemName(map))->GetComponent<MapItemObj>()->Press();
        EXPECT_EQ(GameInfo::Get().map, map);
        EXPECT_EQ(GameInfo::Get().gameMode, MapsManager::GetMapGameMode(map));
    }
}

TEST_F(MenuPlaySetupTest, OnlineTheFirstPressSelectsAndTheSecondJoins) {
    FakeConnection fake;
    RoomConnection::Install(&fake);
    RoomConnection::SetState(C::InLobby);
    ToMaps(true);
    auto item = [this](Map map) {
        return Util::GetChildWithName(Active("MenuMaps"), MenuMaps::ItemName(map))->GetComponent<MapItemObj>();
    };
    // Only the prefix is compared, because the seconds of the estimate are not fixed by this test.
    EXPECT_EQ(item(Map::Dust)->searchDurationText->GetText().substr(0, 3), "~0:");
    item(Map::Dust)->Press();
    item(Map::Mirage)->Press();
    // Selection is exclusive: pressing Mirage clears Dust, so this second press overall is still
    // the first one for Mirage and joins nothing.
    EXPECT_FALSE(item(Map::Dust)->isSelected);
    EXPECT_TRUE(item(Map::Mirage)->isSelected);
    EXPECT_TRUE(fake.calls.empty());
    item(Map::Mirage)->Press();
    EXPECT_EQ(fake.calls, std::vector<std::string>{"join desert_city"});
    // A join request loads no scene by itself, unlike a press offline.
    EXPECT_TRUE(LoadingManager::ScenesStack().empty());
    // Seconds are padded to two digits, so 7 gives 0:07.
    EXPECT_EQ(MapItemObj::SearchDurationText(7), "~0:07");
}

}  // namespace
}  // namespace kestrel
