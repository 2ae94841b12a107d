#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Team.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnConnectionStateChange.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"
#include "game/menu/room/IMenuRoom.h"
#include "game/multiplayer/listeners/RoomEventListeners.h"

namespace kestrel {

// The room lobby: the room's name and map, and ten slots, five a side. Shown exactly when the
// menu is in Room and the client in a room. Hears the room's events from ConnectionManager.
class MenuRoom : public UiPanel,
                 public IOnMenuStateListener,
                 public IOnConnectionStateChange,
                 public IOnJoinedRoom,
                 public IOnMasterClientSwitched,
                 public IOnPlayerJoinedRoom,
                 public IOnPlayerLeftRoom,
                 public IOnRoomPropertiesUpdate,
                 public IOnPlayerPropertiesUpdate {
public:
    static constexpr const char* kPlayerSlotTemplate = "menu/player_slot";
    static constexpr int kSlotsPerSide = 5;
    static constexpr float kFade = 0.5f;
    static constexpr float kSlotHeight = 26;

    void OnMenuStateChanged(MenuState) override { Refresh(); }
    void OnConnectionStateChange(ConnectionState) override { Refresh(); }
    void Refresh();

    void OnJoinedRoom() override;
    void OnMasterClientSwitched() override { UpdateInfo(); }
    void OnPlayerJoinedRoom() override { UpdateInfo(); }
    void OnPlayerLeftRoom() override { UpdateInfo(); }
    void OnRoomPropertiesUpdate() override { UpdateInfo(); }
    void OnPlayerPropertiesUpdate() override { UpdateInfo(); }
    void UpdateInfo();
    void Close();

    // The side of a newcomer: the smaller one; on a tie, T when `draw` (uniform in [0, 1]) is at
    // most 0.5.
    static Team ChooseTeam(int ctPlayers, int tPlayers, float draw);
    // The side of player `me` on joining: ChooseTeam over the sides already written, where those
    // who joined earlier (lower actor numbers) and have not written theirs yet are counted where
    // this same rule puts them. Players who join at once (a room filling in a second) cannot see
    // each other's choices yet; without this they would all take the same side. Ties are drawn
    // from the room's name and the actor number, so every client foresees the same draws.
    static Team ChooseTeamOnJoin(const std::vector<RoomPlayerInfo>& players, int me, const std::string& roomName);
    // Uniform in [0, 1), the same on every client for one room and actor.
    static float TieDraw(const std::string& roomName, int actor);
    // Ten entries: the CT players then empty slots up to five, then empty slots up to five for T
    // and then the T players.
    static std::vector<std::optional<RoomPlayerInfo>> Slots(const std::vector<RoomPlayerInfo>& players);

    engine::Ref<engine::Image> roomMapImage;
    engine::Ref<engine::Text> roomNameText;
    engine::Ref<engine::GameObject> playersHolder;
    std::string playerPrefab = kPlayerSlotTemplate;
    engine::Color ctPlayer{0.01f, 0.56f, 0.8f, 0.85f};
    engine::Color ctPlayerNone{0.01f, 0.56f, 0.8f, 0.25f};
    engine::Color tPlayer{0.74f, 0.51f, 0, 0.85f};
    engine::Color tPlayerNone{0.74f, 0.51f, 0, 0.25f};
};

}  // namespace kestrel
