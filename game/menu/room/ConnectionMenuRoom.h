#pragma once

#include "engine/core/Component.h"
#include "game/menu/room/IMenuRoom.h"

namespace kestrel {

class ConnectionManager;

// The room lobby's view of the room ConnectionManager's client is in. Sits beside the manager
// and installs itself as the lobby's room while it lives.
class ConnectionMenuRoom : public engine::Behaviour, public IMenuRoom {
public:
    void Awake() override;
    void OnDestroy() override;

    bool InRoom() const override;
    bool IsMasterClient() const override;
    int MaxPlayers() const override;
    std::vector<RoomPlayerInfo> Players() const override;
    int LocalActorNumber() const override;
    std::optional<int> GetRoomInt(const std::string& key) const override;
    std::optional<std::string> GetRoomString(const std::string& key) const override;
    void SetRoomInt(const std::string& key, int value) override;
    void SetLocalTeam(Team team) override;
    void SetLocalRank(int rankLevel) override;
    void SetLocalReady(bool ready) override;
    void ResetLocalMatchProperties() override;
    void SetAutomaticallySyncScene(bool sync) override;
    void CloseRoom() override;
    void LoadSceneForAll(int buildIndex) override;

private:
    // None once the manager is gone.
    ConnectionManager* Manager() const;
};

}  // namespace kestrel
