// The menu's multiplayer path by taps, headless, with ConnectionManager installed as `kestrel
// --online` does, against the room service and chat of kestrel-server on free loopback ports.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "apps/kestrel-server/ServerProcess.h"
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
#include "tests/game/menu/MenuSceneFixture.h"

namespace kestrel {
namespace {

class OnlineMenuTest : public test::MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        server::ServerSettings settings;
        settings.bindAddress = "127.0.0.1";
        settings.port = 0;  // free ports
        settings.chatPort = 0;
        std::string error;
        process = server::ServerProcess::Start(settings, engine::Logger(), error);
        ASSERT_TRUE(process) << error;
        engine::Engine::Scope scope(*engine);
        ConnectionSettings connection;
        connection.roomPort = process->RoomPort();
        connection.chatPort = process->ChatPort();
        manager = &ConnectionManager::Install(connection);
        manager->GetGameObject()->AddComponent<ConnectionMenuRoom>();
    }
    void TearDown() override {
        MenuSceneFixture::TearDown();
        if (process) process->Stop();
    }

    // Frames (the client serviced in each) until done, bounded in frames and wall time.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0; frame < 5000 && std::chrono::steady_clock::now() < deadline; ++frame) {
            if (done()) return true;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    std::unique_ptr<server::ServerProcess> process;
    ConnectionManager* manager = nullptr;
};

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
