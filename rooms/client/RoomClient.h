#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/client/CallbackTargets.h"
#include "rooms/client/ClientRequests.h"
#include "rooms/client/NetworkObjects.h"
#include "rooms/client/RoomLink.h"
#include "rooms/client/RoomLog.h"
#include "rooms/client/RoomState.h"
#include "rooms/client/SceneSync.h"
#include "rooms/ops/ParamKey.h"

namespace kestrel::rooms {

struct ConnectSettings {
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;
    std::string appId;
    std::string appVersion = "1";
    std::string region = "eu";
};

enum class ClientPhase : std::uint8_t {
    Disconnected,
    Connecting,      // the transport is connecting
    Authenticating,  // the hello is sent
    OnMaster,        // connected, outside any room
    Joining,         // a create or join is on its way
    InRoom,
    LeavingRoom,
    Disconnecting,
};

// A player update after a nickname change holds only this key (a number, so no property name of
// the game can meet it).
inline const TableKey kNicknamePropertyKey{int{param::kNickname}};

// The game's connection to the room service. Everything it reports goes to the callback targets,
// only inside Service() on the caller's thread (the game calls it once a frame), except that an
// All call runs its local handler inside RaiseCall. Reads answer from the local copy at once.
class RoomClient {
public:
    explicit RoomClient(TransportConfig transport = {});
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    void AddCallbackTarget(RoomCallbacks& target) { targets.Add(target); }
    void RemoveCallbackTarget(RoomCallbacks& target) { targets.Remove(target); }
    void SetLogSink(RoomLogSink* sink) { log = sink; }
    void SetObjectFactory(NetworkObjectFactory* factory) { objects.SetFactory(factory); }
    void SetSceneLoader(SceneLoader* loader) { sceneLoader = loader; }

    // Ignored (false) unless disconnected. OnConnected, OnConnectedToMaster follow, or
    // OnDisconnected(cause).
    bool Connect(const ConnectSettings& settings);
    void Disconnect();
    // Used at the next connect; in a room every member hears of it. The same value sends nothing.
    void SetNickname(std::string nickname);
    const std::string& Nickname() const { return nickname; }

    // Takes what arrived and raises its callbacks. Cheap when nothing did.
    void Service();

    // Each returns false, sending nothing, when not allowed now.
    bool JoinLobby();
    bool LeaveLobby();
    bool CreateRoom(const CreateRoomOptions& options);
    bool JoinRoom(const std::string& name);
    bool JoinRandomRoom(const Table& expected, std::int32_t expectedMaxPlayers = 0);
    bool LeaveRoom();
    // Visible in the reads at once; the callback comes with the server's answer.
    bool SetRoomProperties(const Table& changes, std::int32_t flags = 0);
    bool SetPlayerProperties(std::int32_t actor, const Table& changes, std::int32_t flags = 0);
    // Master only.
    bool SetRoomFlags(bool open, bool visible);

    // Reads of the local copy.
    ClientPhase Phase() const { return phase; }
    bool IsConnected() const;
    bool InLobby() const { return inLobby; }
    bool InRoom() const { return phase == ClientPhase::InRoom; }
    const std::string& RoomName() const { return room.name; }
    const Table& RoomProperties() const { return room.properties.Values(); }
    const std::vector<RoomPlayer>& Players() const { return room.players; }
    const RoomPlayer* FindPlayer(std::int32_t actor) const { return room.Find(actor); }
    std::size_t PlayerCount() const { return room.players.size(); }
    std::int32_t MaxPlayers() const { return room.maxPlayers; }
    bool RoomOpen() const { return room.open; }
    bool RoomVisible() const { return room.visible; }
    std::int32_t LocalActor() const { return room.localActor; }
    const RoomPlayer* LocalPlayer() const { return room.Find(room.localActor); }
    std::int32_t MasterActor() const { return room.master; }
    const RoomPlayer* MasterPlayer() const { return room.Find(room.master); }
    bool IsMasterClient() const { return InRoom() && room.master == room.localActor; }
    const AppStats& Stats() const { return stats; }
    // Every message byte sent and received since this client was made, over all its connections.
    LinkTraffic Traffic() const;
    // The chat service's proof that we are in this room.
    const std::string& LinkToken() const { return room.linkToken; }

    // Scene following (switch it on in OnJoinedRoom).
    void SetSceneFollow(bool on) { scene.SetFollow(on); }
    // Master only; a scene that is current or loading does nothing.
    bool LoadScene(std::int32_t sceneIndex);
    // The scene asked for has run its first frame: the held events go at the next Service.
    void ReportSceneStarted() { scene.Started(); }
    bool HoldingForScene() const { return scene.Holding(); }
    std::int32_t SceneSeq() const { return scene.RoomSceneSeq(); }

    // All runs the handler here before anything is sent; unknown objects and methods are logged.
    bool RaiseCall(std::int32_t netId, const std::string& method, CallTarget target, Array args, bool buffered = false);

    // Ours at once, with identity, owner and is-own set before its creation hook runs.
    NetworkObject* Instantiate(const std::string& templateName, Vec3 position, Quat rotation);
    // Owner only: gone here at once, then for the others.
    bool Destroy(std::int32_t netId);
    bool RegisterSceneObject(std::int32_t netId, NetworkObject& object) { return objects.RegisterScene(netId, object); }
    void UnregisterSceneObject(std::int32_t netId) { objects.UnregisterScene(netId); }
    NetworkObject* FindObject(std::int32_t netId) const { return objects.Find(netId); }

    // Owner only, on the unreliable channel, packed (1/256 m, a 32-bit rotation); false when not
    // sent, also for a pose the wire cannot hold (not finite, beyond about 32 km, no rotation).
    bool SendTransform(std::int32_t netId, std::int32_t timeMs, Vec3 position, Quat rotation);
    const TransformSample* LatestTransform(std::int32_t netId) const { return objects.LatestTransform(netId); }

private:
    void Raise(auto&& call) { targets.Dispatch(call); }
    void Log(RoomLogLevel level, std::string_view line) const;
    bool Send(Message message);
    std::uint32_t SendNumbered(Message message);
    void DropLink();
    void LoseConnection(DisconnectCause cause);

    void OnTransportEvent(TransportEvent& event);
    void OnReliable(Message& message);
    void OnConnectionMessage(const Message& message);
    void OnRoomEvent(const Message& message);
    void OnTransform(const Message& message);
    void ReleaseHeld();
    void StartSceneLoadIfNeeded();

    void OnAccept(const Message& message);
    void OnReject(const Message& message);
    void OnFailure(const Message& message, bool errorInfo);
    void OnRoomList(const Message& message);
    void OnJoinedRoom(const Message& message);
    void OnLeftRoom();
    void OnPlayerJoined(const Message& message);
    void OnPlayerLeft(const Message& message);
    void OnMasterChanged(std::int32_t newMaster);
    void OnPropertiesChanged(const Message& message);
    void OnPropertiesRejected(const Message& message);
    void OnNicknameChanged(const Message& message);
    void OnSceneChange(const Message& message);
    void OnCallRaised(const Message& message);
    void OnInstantiated(const Message& message);
    void OnDestroyed(const Message& message);
    void Deliver(std::int32_t netId, std::int32_t sceneSeq, const std::string& method, const Array& args, std::int32_t sender);
    void LeaveRoomState();

    TransportConfig transportConfig;
    CallbackTargets targets;
    RoomLogSink* log = nullptr;
    SceneLoader* sceneLoader = nullptr;
    std::unique_ptr<RoomLink> link;
    LinkTraffic droppedLinksTraffic;
    // Bumped whenever the link is replaced, so a Service loop notices and stops reading old events.
    std::uint64_t linkGeneration = 0;
    ClientPhase phase = ClientPhase::Disconnected;
    std::optional<DisconnectCause> pendingDisconnect;  // raised at the next Service
    ConnectSettings settings;
    std::string nickname;
    bool inLobby = false;
    bool createdRoom = false;
    bool returningToMaster = false;  // left a room, the server's ConnectedToMaster not yet here
    std::uint16_t joinOp = 0;  // the create or join on its way
    AppStats stats;
    RoomState room;
    NetworkObjects objects;
    SceneSync scene;
    std::vector<TransportEvent> events;
    Message incoming;
    bool inService = false;
};

}  // namespace kestrel::rooms
