#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/Map.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/connection/IRoomConnection.h"
#include "game/multiplayer/chat/ChatMessage.h"
#include "rooms/chatclient/ChatClient.h"
#include "rooms/client/RoomClient.h"

namespace kestrel {

// Where the room service and its chat listen, and who we are to them.
struct ConnectionSettings {
    std::string host = "127.0.0.1";
    std::uint16_t roomPort = 0;
    std::uint16_t chatPort = 0;
    std::string appId = "kestrel";
    std::string appVersion = "1";
    // The chat's application id; the room service's when empty.
    std::string chatAppId;
    // Game time per wall second of this client ("tscl"): rooms are made and joined only at it.
    float timeScale = 1;
};

// The one place the game talks to the room service and its chat: connects, enters the lobby,
// creates, joins and leaves rooms, keeps the connection state the screens watch and relays the
// service's lobby and room events to them. Lives on a root that survives scene loads; services
// its room client once a frame and its chat client every 0.1 s, both on the main thread.
class ConnectionManager : public SceneSingleton<ConnectionManager>,
                          public rooms::RoomCallbacks,
                          public IRoomConnection,
                          private rooms::RoomLogSink {
public:
    static constexpr float kChatPumpInterval = 0.1f;
    static constexpr std::size_t kChatMessageLimit = 50;
    static constexpr std::int32_t kMaxPlayers = 10;

    // A new root "ConnectionManager" kept across scene loads; the registered one when it exists.
    static ConnectionManager& Install(const ConnectionSettings& settings);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Connect(bool initialConnect) override;
    void JoinLobby() override;
    void JoinRoom(const std::string& roomName);
    void JoinRandomRoom(Map map) override;
    void CreateRoom(Map map);
    void LeaveRoom() override;
    void LeaveLobby();
    // Publishes the message as JSON to the subscribed channel of that type.
    void SendMessageToChat(ChannelType channelType, const ChatMessage& message);
    // Every readable message of the subscribed channels, oldest first.
    std::vector<ChatMessage> GetChatMessages() const;
    // Room: the first channel that is no team's; CT, T: the first of that team. None without one.
    const std::string* GetChannel(ChannelType channelType) const;

    rooms::RoomClient& Client() { return *client; }
    const rooms::RoomClient& Client() const { return *client; }
    // None before the first Connect.
    rooms::ChatClient* Chat() { return chatClient.get(); }
    const std::vector<std::string>& ChatChannels() const { return chatChannels; }

    // "Room#" and a number in 1000..9998.
    static std::string RoomDisplayName(int number);
    // The options of a new room for `map`, created by `nickname`.
    static rooms::CreateRoomOptions RoomOptions(Map map, const std::string& displayName, const std::string& nickname);
    // The room's pace, listed in the lobby so that a random join can ask for it.
    static void AddTimeScale(rooms::CreateRoomOptions& options, float timeScale);

    // Room service callbacks.
    void OnConnected() override;
    void OnConnectedToMaster() override;
    void OnDisconnected(rooms::DisconnectCause cause) override;
    void OnJoinedLobby() override;
    void OnLeftLobby() override;
    void OnRoomListUpdate(const std::vector<rooms::RoomListEntry>& roomList) override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(rooms::RoomRefusal code, const std::string& message) override;
    void OnJoinRoomFailed(rooms::RoomRefusal code, const std::string& message) override;
    void OnJoinRandomFailed(rooms::RoomRefusal code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnMasterClientSwitched(const rooms::RoomPlayer& newMaster) override;
    void OnPlayerEnteredRoom(const rooms::RoomPlayer& player) override;
    void OnPlayerLeftRoom(const rooms::RoomPlayer& player) override;
    void OnRoomPropertiesUpdate(const rooms::Table& changed) override;
    void OnPlayerPropertiesUpdate(const rooms::RoomPlayer& player, const rooms::Table& changed) override;
    void OnFriendListUpdate() override;
    void OnLobbyStatisticsUpdate() override;
    void OnErrorInfo(const std::string& text) override;

private:
    // The chat client's listener; its callbacks share names with the room service's, so it is
    // an object of its own.
    class ChatListener : public rooms::ChatClientListener {
    public:
        explicit ChatListener(ConnectionManager& owner) : owner(owner) {}
        void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override;
        void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                           const std::vector<std::string>& messages) override;

    private:
        ConnectionManager& owner;
    };

    void Log(rooms::RoomLogLevel level, std::string_view line) override;
    void ScheduleChatPump();
    void PumpChat();
    // The room properties and the player lists have no reader in a match scene but its rules.
    static bool MatchRulesExist();

    ConnectionSettings settings;
    std::unique_ptr<rooms::RoomClient> client;
    ChatListener chatListener{*this};
    std::unique_ptr<rooms::ChatClient> chatClient;
    // The public channels asked for since joining the room.
    std::vector<std::string> chatChannels;
    bool chatPumpRunning = false;
};

}  // namespace kestrel
