/*
 * Turns the game's requests to connect, join, create and leave into room client calls, and the
 * client's answers into connection states, menu states and listener events. Join, create and leave
 * requests set a passing state such as Connecting before the client call, and the callback that
 * answers sets the settled one. Some answers start the next step themselves: reaching the master
 * joins the lobby, and a failed random join creates a room. Chat follows the room, with a channel
 * subscribed on joining and dropped on leaving. Awake creates the room client that nearly every
 * other method uses, so it has to come first.
 */
#include "game/multiplayer/connection/ConnectionManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/match/RoundManager.h"
#include "game/multiplayer/combat/OnlineCombat.h"
#include "game/multiplayer/connection/ConnectionStateManager.h"
#include "game/multiplayer/listeners/IOnGetMessages.h"
#include "game/multiplayer/listeners/RoomEventListeners.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"
#include "game/profile/PrefsManager.h"
#include "game/services/Analytics.h"

namespace kestrel {

namespace {

void Say(const std::string& line) { engine::Log("Multiplayer: " + line); }

}  // namespace

// A second call keeps the existing manager and only replaces its settings. Host, ports and
// application ids then count from the next Connect, the time scale from the next random join or
// room creation.
ConnectionManager& ConnectionManager::Install(const ConnectionSettings& settings) {
    ConnectionManager* manager = get();
    if (!manager) {
        engine::GameObject* root = engine::GameObject::Create("ConnectionManager");
        manager = root->AddComponent<ConnectionManager>();
    }
    manager->settings = settings;
    return *manager;
}

void ConnectionManager::Awake() {
    SceneSingleton<ConnectionManager>::Awake();
    // If the base Awake leaves this object not alive, nothing is set up and client stays null,
    // which is the case OnDestroy tests for.
    if (!IsAlive()) return;
    client = std::make_unique<rooms::RoomClient>();
    client->AddCallbackTarget(*this);
    client->SetLogSink(this);
    engine::DontDestroyOnLoad(GetGameObject());
    RoomConnection::Install(this);
    OnlineCombat::Install(*client);
    ConnectionStateManager::UpdateState(ConnectionState::NotYetConnected);
}

void ConnectionManager::Update() {
    client->Service();
    RoomConnection::SetPlayersOnline(client->Stats().playersOnline);
}

// The order matters. The callback target goes first, so that Disconnect cannot call OnDisconnected
// on a manager being destroyed and move the menu. Combat holds a reference to the client and is
// uninstalled while the client still exists.
void ConnectionManager::OnDestroy() {
    if (!client) return;
    client->RemoveCallbackTarget(*this);
    OnlineCombat::Uninstall();
    client->Disconnect();
    RoomConnection::Install(nullptr);
}

void ConnectionManager::Log(rooms::RoomLogLevel level, std::string_view line) {
    if (level == rooms::RoomLogLevel::Warning)
        engine::LogWarning("room client: " + std::string(line));
    else
        engine::Log("room client: " + std::string(line));
}

// The nickname is set before the chat connects, because the chat takes its name from
// client->Nickname(). The channel list is emptied since its names were subscribed on the old chat
// client and mean nothing to the new one.
void ConnectionManager::Connect(bool initialConnect) {
    ConnectionStateManager::UpdateState(initialConnect ? ConnectionState::InitialConnecting : ConnectionState::Connecting);
    // The chat knows us by the nickname of this moment; the room service hears later changes.
    client->SetNickname(PrefsManager::GetNickname());
    // The old chat client leaves cleanly when replaced.
    chatChannels.clear();
    // chatListener is declared before chatClient in the class, so it is destroyed after it and
    // outlives each client that refers to it.
    chatClient = std::make_unique<rooms::ChatClient>(chatListener, settings.host, settings.chatPort);
    chatClient->Connect(settings.chatAppId.empty() ? settings.appId : settings.chatAppId, settings.appVersion,
                        client->Nickname());
    ScheduleChatPump();
    rooms::ConnectSettings connect;
    connect.address = settings.host;
    connect.port = settings.roomPort;
    connect.appId = settings.appId;
    connect.appVersion = settings.appVersion;
    if (!client->Connect(connect)) Say("Connect ignored, already connected or connecting");
}

void ConnectionManager::ScheduleChatPump() {
    // One chain at a time: a reconnect replaces the client the running chain services.
    if (chatPumpRunning) return;
    chatPumpRunning = true;
    // The delayed call can come due after the manager is destroyed. The Ref then tests false, and
    // the chain ends there.
    engine::Ref<ConnectionManager> self(this);
    Util::Delayed(kChatPumpInterval, [self] {
        if (self) self->PumpChat();
    });
}

// The flag is cleared first, or ScheduleChatPump would return at once and the chain would stop
// after one tick. chatClient is read anew on each tick, so a client replaced by Connect is
// serviced without starting a second chain.
void ConnectionManager::PumpChat() {
    chatPumpRunning = false;
    if (chatClient) chatClient->Service();
    ScheduleChatPump();
}

void ConnectionManager::JoinLobby() {
    ConnectionStateManager::UpdateState(ConnectionState::Connecting);
    client->JoinLobby();
}

void ConnectionManager::JoinRoom(const std::string& roomName) {
    ConnectionStateManager::UpdateState(ConnectionState::Connecting);
    client->JoinRoom(roomName);
}

// Asks for a room whose map and time scale equal these values. Both keys are among the lobby keys
// of the rooms CreateRoom makes, so those rooms can be matched. When the join fails,
// OnJoinRandomFailed makes a room instead.
void ConnectionManager::JoinRandomRoom(Map map) {
    ConnectionStateManager::UpdateState(ConnectionState::Connecting);
    rooms::Table expected;
    expected.Set(MpConstants::roomPropMap, rooms::Value(MapsManager::GetMapId(map)));
    // Clients of another pace would disagree on every timer of the match.
    expected.Set(MpConstants::roomPropTimeScale, rooms::Value(settings.timeScale));
    client->JoinRandomRoom(expected, 0);
}

std::string ConnectionManager::RoomDisplayName(int number) { return "Room#" + std::to_string(number); }

rooms::CreateRoomOptions ConnectionManager::RoomOptions(Map map, const std::string& displayName,
                                                        const std::string& nickname) {
    rooms::CreateRoomOptions options;
    options.maxPlayers = kMaxPlayers;
    options.properties.Set(MpConstants::roomPropName, rooms::Value(displayName));
    options.properties.Set(MpConstants::roomPropGameMode,
                           rooms::Value(static_cast<std::int32_t>(MapsManager::GetMapGameMode(map))));
    options.properties.Set(MpConstants::roomPropMap, rooms::Value(MapsManager::GetMapId(map)));
    options.properties.Set(MpConstants::roomPropCreator, rooms::Value(nickname));
    // The creator's nickname is a room property but no lobby key, so it is not among the values
    // offered to the lobby.
    options.lobbyKeys = {MpConstants::roomPropName, MpConstants::roomPropGameMode, MpConstants::roomPropMap};
    return options;
}

// The value and the key go together: with the value alone, a random join could not ask for the
// pace.
void ConnectionManager::AddTimeScale(rooms::CreateRoomOptions& options, float timeScale) {
    options.properties.Set(MpConstants::roomPropTimeScale, rooms::Value(timeScale));
    options.lobbyKeys.push_back(MpConstants::roomPropTimeScale);
}

void ConnectionManager::CreateRoom(Map map) {
    // A draw of 4711 gives "Room#4711". Two rooms can draw the same number, which is harmless
    // because the text is only a property for display and no lookup here uses it.
    std::string name = RoomDisplayName(engine::Random::Range(1000, 9999));
    rooms::CreateRoomOptions options = RoomOptions(map, name, client->Nickname());
    AddTimeScale(options, settings.timeScale);
    ConnectionStateManager::UpdateState(ConnectionState::Connecting);
    client->CreateRoom(options);
    // The menu moves to the room before the service has answered. OnCreateRoomFailed takes it back
    // to the maps if the room is refused.
    MenuStateManager::UpdateState(MenuState::Room);
    Analytics::LogMainMenuMultiplayerCreateRoomSuccess(MapsManager::GetMapGameMode(map), map, kMaxPlayers);
}

void ConnectionManager::LeaveRoom() {
    // A second request while the first is still unanswered is dropped, so the properties are reset
    // and the leave is sent once.
    if (ConnectionStateManager::NowIs(ConnectionState::LeavingRoom)) return;
    const rooms::RoomPlayer* local = client->LocalPlayer();
    if (!client->InRoom() || !local) {
        // Nothing would ever answer a leave outside a room; the state must not wait for it.
        Say("LeaveRoom outside a room skipped");
        return;
    }
    // This needs the room and the local player, so it comes before the leave is sent.
    Extensions::ResetRoomProperties(*client, *local);
    ConnectionStateManager::UpdateState(ConnectionState::LeavingRoom);
    client->LeaveRoom();
}

void ConnectionManager::LeaveLobby() {
    ConnectionStateManager::UpdateState(ConnectionState::LeavingLobby);
    client->LeaveLobby();
}

// The kind of a channel is read from its name: "x_teamct" counts as CT, "x_teamt" as T, and a name
// with neither part as the room's. The pointer leads into chatChannels and holds only until that
// list next changes, so use it at once and don't keep it.
const std::string* ConnectionManager::GetChannel(ChannelType channelType) const {
    auto has = [](const std::string& name, const char* part) { return name.find(part) != std::string::npos; };
    for (const std::string& name : chatChannels) {
        bool ct = has(name, "_teamct");
        bool t = has(name, "_teamt");
        if (channelType == ChannelType::Room && !ct && !t) return &name;
        if (channelType == ChannelType::CT && ct) return &name;
        if (channelType == ChannelType::T && t && !ct) return &name;
    }
    return nullptr;
}

// Without a chat client or a matching channel, or when Publish refuses, the message is not queued
// or retried. The log line with "False" is the only trace.
void ConnectionManager::SendMessageToChat(ChannelType channelType, const ChatMessage& message) {
    const std::string text = message.ConvertToString();
    const std::string* channel = GetChannel(channelType);
    bool sent = chatClient && channel && chatClient->Publish(*channel, text);
    engine::Log(std::string("send suc:") + (sent ? "True" : "False") + " message:" + text);
}

// The list is built afresh from the histories the chat client holds, so nothing is cached here.
// Before the first Connect it is empty, and a channel the client does not know is passed over.
std::vector<ChatMessage> ConnectionManager::GetChatMessages() const {
    std::vector<ChatMessage> messages;
    if (!chatClient) return messages;
    for (const std::string& name : chatChannels) {
        const rooms::SubscribedChannel* channel = chatClient->Channel(name);
        if (!channel) continue;
        for (const std::string& text : channel->messages) {
            if (auto message = ChatMessage::ParseFromString(text))
                messages.push_back(std::move(*message));
            else
                engine::LogWarning("chat: a message that does not read skipped in " + name);
        }
    }
    // Only the bits under kTicksMask are compared, so the remaining bits of dateBinary cannot
    // upset the order. The sort is stable: messages with equal ticks keep their order within a
    // channel, and channels keep the order of chatChannels.
    std::stable_sort(messages.begin(), messages.end(), [](const ChatMessage& a, const ChatMessage& b) {
        return (a.dateBinary & ChatMessage::kTicksMask) < (b.dateBinary & ChatMessage::kTicksMask);
    });
    return messages;
}

// Searches the scene at each property event instead of keeping a flag, so the answer stays right
// across scene loads.
bool ConnectionManager::MatchRulesExist() {
    return engine::Engine::Get().FindObjectOfType<RoundManager>(true) != nullptr;
}

void ConnectionManager::OnConnected() { Say("OnConnected"); }

// Connected lasts only a moment, since JoinLobby sets Connecting straight away. Screens see
// Connected, Connecting and then, once OnJoinedLobby comes, InLobby.
void ConnectionManager::OnConnectedToMaster() {
    ConnectionStateManager::UpdateState(ConnectionState::Connected);
    JoinLobby();
}

// Both states are set before the event is raised, so a listener that asks for the current state
// already reads Disconnected.
void ConnectionManager::OnDisconnected(rooms::DisconnectCause cause) {
    Say(std::string("OnDisconnected ") + rooms::DisconnectCauseName(cause));
    ConnectionStateManager::UpdateState(ConnectionState::Disconnected);
    MenuStateManager::UpdateState(MenuState::Main);
    Util::Raise<IOnDisconnected>([cause](IOnDisconnected& l) { l.OnDisconnected(cause); });
}

void ConnectionManager::OnJoinedLobby() {
    Say("OnJoinedLobby");
    ConnectionStateManager::UpdateState(ConnectionState::InLobby);
    Util::Raise<IOnJoinedLobby>([](IOnJoinedLobby& l) { l.OnJoinedLobby(); });
}

void ConnectionManager::OnLeftLobby() {
    Say("OnLeftLobby");
    ConnectionStateManager::UpdateState(ConnectionState::Connected);
    Util::Raise<IOnLeftLobby>([](IOnLeftLobby& l) { l.OnLeftLobby(); });
}

void ConnectionManager::OnRoomListUpdate(const std::vector<rooms::RoomListEntry>& roomList) {
    Say("OnRoomListUpdate, count:" + std::to_string(roomList.size()));
    Util::Raise<IOnRoomListUpdate>([&roomList](IOnRoomListUpdate& l) { l.OnRoomListUpdate(roomList); });
}

void ConnectionManager::OnCreatedRoom() { Say("OnCreatedRoom"); }

void ConnectionManager::OnCreateRoomFailed(rooms::RoomRefusal, const std::string& message) {
    Say("OnCreateRoomFailed " + message);
    // Back to the maps as after a failed join, or the player would wait behind the overlay.
    MenuStateManager::UpdateState(MenuState::Maps);
    // A refused creation leaves the client where it was, so the state is taken from the client:
    // InLobby if it is still in the lobby, else Connected.
    ConnectionStateManager::UpdateState(client->InLobby() ? ConnectionState::InLobby : ConnectionState::Connected);
}

void ConnectionManager::OnJoinRoomFailed(rooms::RoomRefusal, const std::string& message) {
    Say("OnJoinRoomFailed" + message);
    MenuStateManager::UpdateState(MenuState::Maps);
    ConnectionStateManager::UpdateState(ConnectionState::InLobby);
}

// The refusal carries only a code and a text, so the map to create is read from GameInfo.
void ConnectionManager::OnJoinRandomFailed(rooms::RoomRefusal, const std::string& message) {
    Say("OnJoinRandomFailed " + message);
    CreateRoom(GameInfo::Get().map);
}

void ConnectionManager::OnJoinedRoom() {
    Say("OnJoinedRoom");
    ConnectionStateManager::UpdateState(ConnectionState::InRoom);
    MenuStateManager::UpdateState(MenuState::Room);
    // The name is recorded once the request is accepted, before the chat has answered. If the
    // answer is a refusal, ChatListener::OnSubscribed removes it again.
    if (chatClient && chatClient->Subscribe({{client->RoomName(), client->LinkToken()}}))
        chatChannels.push_back(client->RoomName());
    // The joined-rooms counter is counted by the room screen, which hears this.
    Util::Raise<IOnJoinedRoom>([](IOnJoinedRoom& l) { l.OnJoinedRoom(); });
}

void ConnectionManager::OnLeftRoom() {
    Say("OnLeftRoom");
    // Unsubscribe needs the names, so the list is cleared after it.
    if (chatClient && !chatChannels.empty()) chatClient->Unsubscribe(chatChannels);
    chatChannels.clear();
    // Ends LeavingRoom, which lets LeaveRoom act again. If OnConnectedToMaster follows, it leads
    // on to the lobby.
    ConnectionStateManager::UpdateState(ConnectionState::Disconnected);
}

// Like the player and property relays below, this passes on no details: a listener learns that
// something changed, not who or what.
void ConnectionManager::OnMasterClientSwitched(const rooms::RoomPlayer&) {
    Say("OnMasterClientSwitched");
    Util::Raise<IOnMasterClientSwitched>([](IOnMasterClientSwitched& l) { l.OnMasterClientSwitched(); });
}

void ConnectionManager::OnPlayerEnteredRoom(const rooms::RoomPlayer&) {
    Say("OnPlayerEnteredRoom");
    Util::Raise<IOnPlayerJoinedRoom>([](IOnPlayerJoinedRoom& l) { l.OnPlayerJoinedRoom(); });
}

void ConnectionManager::OnPlayerLeftRoom(const rooms::RoomPlayer&) {
    Say("OnPlayerLeftRoom");
    Util::Raise<IOnPlayerLeftRoom>([](IOnPlayerLeftRoom& l) { l.OnPlayerLeftRoom(); });
}

void ConnectionManager::OnRoomPropertiesUpdate(const rooms::Table&) {
    Say("OnRoomPropertiesUpdate");
    if (MatchRulesExist()) return;
    Util::Raise<IOnRoomPropertiesUpdate>([](IOnRoomPropertiesUpdate& l) { l.OnRoomPropertiesUpdate(); });
}

void ConnectionManager::OnPlayerPropertiesUpdate(const rooms::RoomPlayer&, const rooms::Table&) {
    Say("OnPlayerPropertiesUpdate");
    if (MatchRulesExist()) return;
    Util::Raise<IOnPlayerPropertiesUpdate>([](IOnPlayerPropertiesUpdate& l) { l.OnPlayerPropertiesUpdate(); });
}

void ConnectionManager::OnFriendListUpdate() { Say("OnFriendListUpdate, friends count:0"); }

void ConnectionManager::OnLobbyStatisticsUpdate() { Say("OnLobbyStatisticsUpdate"); }

void ConnectionManager::OnErrorInfo(const std::string& text) { Say("OnErrorInfo, message:" + text); }

// Results pair with channels by index, and the loop stops at the shorter list. An accepted channel
// gets its history limit, and a refused one leaves chatChannels so that GetChannel cannot offer it
// for sending.
void ConnectionManager::ChatListener::OnSubscribed(const std::vector<std::string>& channels,
                                                   const std::vector<bool>& results) {
    for (std::size_t i = 0; i < channels.size() && i < results.size(); ++i) {
        if (results[i]) {
            owner.chatClient->SetMessageLimit(channels[i], kChatMessageLimit);
            continue;
        }
        std::erase(owner.chatChannels, channels[i]);
    }
}

// The new messages in the arguments are ignored, because listeners expect the whole sorted list.
// That list lives only until Raise returns, so a listener that wants to keep messages must copy
// them.
void ConnectionManager::ChatListener::OnGetMessages(const std::string&, const std::vector<std::string>&,
                                                    const std::vector<std::string>&) {
    const std::vector<ChatMessage> all = owner.GetChatMessages();
    Util::Raise<IOnGetMessages>([&all](IOnGetMessages& l) { l.OnGetMessages(all); });
}

}  // namespace kestrel
