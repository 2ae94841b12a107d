// The menu's multiplayer path by taps, headless, with ConnectionManager installed as `kestrel
// --online` does, against the room service and chat of kestrel-server on free loopback ports.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/menu/play/MenuMaps.h"
#include "game/menu/room/ConnectionMenuRoom.h"
#include "game/menu/room/MenuRoom.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/connection/ConnectionStateManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "engine/ui/text/Text.h"
#include "tests/game/multiplayer/OnlineMenuFixture.h"

namespace kestrel {
namespace {

class OnlineMenuTest : public test::OnlineMenuFixture {};

TEST_F(OnlineMenuTest, MultiplayerThenAMapTwiceOpensTheRoomScreenOfANewRoom) {
    LoadMenu();
    Tap("MenuTapDetector");
    StepSeconds(0.7f);
    Tap("MultiButton");
    // The lobby opens the maps by itself.
    ASSERT_TRUE(StepUntil([] { return MenuStateManager::NowIs(MenuState::Maps); }));
    EXPECT_TRUE(ConnectionStateManager::NowIs(ConnectionState::InLobby));
    EXPECT_TRUE(GameInfo::Get().isMp);
    StepSeconds(0.7f);
    const std::string item = MenuMaps::ItemName(Map::Dust);
    Tap(item);
    StepSeconds(0.4f);
    EXPECT_FALSE(manager->Client().InRoom());  // the first press only selects
    Tap(item);
    ASSERT_TRUE(StepUntil([this] {
        const rooms::RoomPlayer* local = manager->Client().LocalPlayer();
        return manager->Client().InRoom() && local && Extensions::IsReady(*local);
    }));
    StepSeconds(0.6f);
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Room));
    EXPECT_GT(AlphaOf("MenuRoom"), 0.99f);
    const rooms::RoomPlayer& local = *manager->Client().LocalPlayer();
    EXPECT_NE(Extensions::GetTeam(local), Team::Null);
    EXPECT_EQ(Extensions::GetTeam(local), GameInfo::Get().playerTeam);
    EXPECT_EQ(GameInfo::Get().map, Map::Dust);
    auto* title = Util::GetChildWithName(Active("MenuRoom"), "RoomName");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(std::regex_match(title->GetComponent<engine::Text>()->GetText(), std::regex("ROOM#[0-9]{4}")));

    // Back out: the room is left and the lobby reached again with the maps shown.
    Find<MenuRoom>()->Close();
    ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::InLobby); }));
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Maps));
}

}  // namespace
}  // namespace kestrel
