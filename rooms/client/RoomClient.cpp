/*
 * Runs the client's connection as a state machine driven by Service, which polls the link, decodes
 * each event and sends it on by channel and kind. Connection messages act at once, while room
 * events count only in a room and wait in order while a scene loads. Requests are allowed by
 * phase, and the server's answers move the phase on. Callbacks may disconnect or reconnect in the
 * middle of a loop, so phase is updated before the outcome of a connect or join is raised, and
 * linkGeneration tells loops that their link is gone.
 */
#include "rooms/client/RoomClient.h"

#include <utility>

#include "rooms/client/FieldReader.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"

namespace kestrel::rooms {
namespace {

constexpr std::uint16_t Op(OpCode code) {
    return static_cast<std::uint16_t>(code);
}

// Decides which messages OnReliable may hold back during a scene load. Joining, leaving and
// failure answers are not in the list, so they are handled even while room events wait.
bool IsRoomEvent(std::uint16_t op) {
    switch (static_cast<OpCode>(op)) {
        case OpCode::PlayerJoined:
        case OpCode::PlayerLeft:
        case OpCode::MasterChanged:
        case OpCode::PropertiesChanged:
        case OpCode::PropertiesRejected:
        case OpCode::NicknameChanged:
        case OpCode::RoomFlagsChanged:
        case OpCode::SceneChange:
        case OpCode::CallRaised:
        case OpCode::Instantiated:
        case OpCode::Destroyed:
            return true;
        default:
            return false;
    }
}

DisconnectCause CauseOf(RejectCause cause) {
    switch (cause) {
        case RejectCause::VersionMismatch:
            return DisconnectCause::VersionMismatch;
        case RejectCause::ServerFull:
            return DisconnectCause::ServerFull;
        // Other causes are reported as a refused authentication.
        default:
            return DisconnectCause::AuthRejected;
    }
}

}  // namespace

RoomClient::RoomClient(TransportConfig transport) : transportConfig(transport) {}

RoomClient::~RoomClient() = default;

void RoomClient::Log(RoomLogLevel level, std::string_view line) const {
    if (log) log->Log(level, line);
}

bool RoomClient::IsConnected() const {
    return phase == ClientPhase::OnMaster || phase == ClientPhase::Joining || phase == ClientPhase::InRoom ||
           phase == ClientPhase::LeavingRoom;
}

// The link returns the request id it gave the message; 0 counts as not sent.
bool RoomClient::Send(Message message) {
    return link && link->Send(std::move(message)) != 0;
}

std::uint32_t RoomClient::SendNumbered(Message message) {
    return link ? link->Send(std::move(message)) : 0;
}

LinkTraffic RoomClient::Traffic() const {
    LinkTraffic total = droppedLinksTraffic;
    if (link) {
        total.bytesSent += link->Traffic().bytesSent;
        total.bytesReceived += link->Traffic().bytesReceived;
    }
    return total;
}

void RoomClient::DropLink() {
    // Must come before the reset, while the link's counters can still be read. Traffic already
    // includes the earlier links, so this assigns rather than adds: 100 bytes from before and 40
    // on this link give 140.
    droppedLinksTraffic = Traffic();
    link.reset();
    ++linkGeneration;
}

// --- connection ---

bool RoomClient::Connect(const ConnectSettings& connectSettings) {
    if (phase != ClientPhase::Disconnected) return false;
    settings = connectSettings;
    std::string error;
    link = RoomLink::Connect(settings.address, settings.port, transportConfig, error);
    ++linkGeneration;
    // Set even when no link was made, so a second Connect is refused until Service has reported
    // the failure. The caller still gets true, and the cause arrives through OnDisconnected like
    // any other.
    phase = ClientPhase::Connecting;
    if (!link) {
        Log(RoomLogLevel::Warning, "cannot connect to " + settings.address + ": " + error);
        pendingDisconnect = DisconnectCause::ConnectFailed;
    }
    return true;
}

void RoomClient::Disconnect() {
    if (phase == ClientPhase::Disconnected || phase == ClientPhase::Disconnecting) return;
    phase = ClientPhase::Disconnecting;
    // The phase stays Disconnecting until the transport's Disconnected event reaches
    // LoseConnection, which cleans up and raises the callback.
    if (link && link->State() == ClientState::Connected) return link->Disconnect();
    // Not connected yet: nothing to say goodbye to.
    DropLink();
    // Replaces a ConnectFailed still waiting here, so the game hears one OnDisconnected, with
    // ClientRequested.
    pendingDisconnect = DisconnectCause::ClientRequested;
}

void RoomClient::SetNickname(std::string value) {
    if (value == nickname) return;
    nickname = std::move(value);
    // While disconnected the name is only stored; the hello carries it at the next connect.
    if (!IsConnected()) return;
    Send(request::SetNickname(nickname));
    // The local player's entry changes now, without waiting for the server.
    if (RoomPlayer* self = room.Find(room.localActor)) self->nickname = nickname;
}

void RoomClient::LoseConnection(DisconnectCause cause) {
    if (room.localActor != 0) {
        // Objects go before the room is cleared, so their destroy hooks can still read players and
        // properties.
        objects.DestroyAll();
        LeaveRoomState();
    }
    DropLink();
    phase = ClientPhase::Disconnected;
    inLobby = false;
    returningToMaster = false;
    // Raised last, when everything is reset, so a handler may call Connect straight away.
    Raise([&](RoomCallbacks& t) { t.OnDisconnected(cause); });
}

void RoomClient::LeaveRoomState() {
    scene.LeaveRoom();
    room.Clear();
    createdRoom = false;
}

// --- the per-frame pump ---

void RoomClient::Service() {
    // A callback may call Service again; the nested call must not refill events while the outer
    // loop walks it.
    if (inService) return;
    inService = true;
    // Freed only here, past the guard above, so no handler run by an outer Service is still inside
    // a destroyed object.
    objects.Collect();
    if (pendingDisconnect) {
        const DisconnectCause cause = *pendingDisconnect;
        // Cleared before the callback: if that calls Connect and it fails at once, the new cause
        // is kept for the next Service.
        pendingDisconnect.reset();
        phase = ClientPhase::Disconnected;
        Raise([&](RoomCallbacks& t) { t.OnDisconnected(cause); });
    }
    // The game may have reported its scene started, or set a loader, since the last frame, so
    // loads and held events are tried even when nothing arrives.
    StartSceneLoadIfNeeded();
    ReleaseHeld();
    if (link) {
        // Remembered before the loop, because a callback can replace the link; the remaining
        // events belong to the old one and are discarded.
        const std::uint64_t generation = linkGeneration;
        link->Poll(events);
        for (TransportEvent& event : events) {
            OnTransportEvent(event);
            if (generation != linkGeneration) break;  // disconnected or reconnected from a callback
        }
        events.clear();
    }
    inService = false;
}

void RoomClient::OnTransportEvent(TransportEvent& event) {
    switch (event.type) {
        case TransportEventType::Connected: {
            if (phase != ClientPhase::Connecting) return;
            phase = ClientPhase::Authenticating;
            Hello hello;
            hello.appId = settings.appId;
            hello.appVersion = settings.appVersion;
            hello.region = settings.region;
            hello.nickname = nickname;
            Send(WriteHello(hello));
            return;
        }
        case TransportEventType::Disconnected:
            return LoseConnection(event.cause);
        case TransportEventType::Received: {
            // Decoded into the same message each time: its storage is reused, so a transform allocates nothing.
            if (const auto error = link->Decode(event, incoming)) {
                return Log(RoomLogLevel::Warning, "unreadable message from the room service: " + error->Text());
            }
            // Everything on the unreliable channel is taken as a transform and skips the held
            // queue, so poses keep arriving during a scene load.
            if (event.channel == Channel::Unreliable) return OnTransform(incoming);
            return OnReliable(incoming);
        }
    }
}

void RoomClient::OnReliable(Message& message) {
    if (!IsRoomEvent(message.opCode)) {
        OnConnectionMessage(message);
        // The message may have been the join that brought a scene to load.
        return StartSceneLoadIfNeeded();
    }
    if (phase != ClientPhase::InRoom) return;  // left, leaving or never in: the room's news is not ours
    // HasHeld matters even when the hold is over: a new event must queue behind the older ones or
    // it would overtake them. ReleaseHeld then drains the queue at once if nothing blocks it.
    if (scene.Holding() || scene.HasHeld()) {
        scene.Hold(std::move(message));
        return ReleaseHeld();
    }
    OnRoomEvent(message);
    StartSceneLoadIfNeeded();
}

void RoomClient::ReleaseHeld() {
    const std::uint64_t generation = linkGeneration;
    // Tested again before each event, because the one just handled may have started another load,
    // left the room or dropped the link. What is still held then stays where it is.
    while (!scene.Holding() && scene.HasHeld() && phase == ClientPhase::InRoom && generation == linkGeneration) {
        const Message message = scene.TakeHeld();
        OnRoomEvent(message);
        StartSceneLoadIfNeeded();
    }
}

void RoomClient::StartSceneLoadIfNeeded() {
    // Without a loader the load is not begun, so it can still start once one is set.
    if (phase != ClientPhase::InRoom || !sceneLoader || !scene.NeedsLoad()) return;
    sceneLoader->LoadScene(scene.BeginLoad());
}

void RoomClient::OnConnectionMessage(const Message& message) {
    FieldReader fields(message.params);
    switch (static_cast<OpCode>(message.opCode)) {
        case OpCode::Accept:
            return OnAccept(message);
        case OpCode::Reject:
            return OnReject(message);
        case OpCode::AppStats:
            // A count the server left out keeps its last value.
            stats.playersOnline = fields.Int32Or(param::kPlayersOnline, stats.playersOnline);
            stats.roomCount = fields.Int32Or(param::kRoomCount, stats.roomCount);
            stats.playersInRooms = fields.Int32Or(param::kPlayersInRooms, stats.playersInRooms);
            return;
        case OpCode::ConnectedToMaster:
            // Raised here only on the way back from a room; after a fresh connect OnAccept raises
            // the same callback itself, and this message is ignored.
            if (phase != ClientPhase::OnMaster || !returningToMaster) return;
            returningToMaster = false;
            return Raise([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
        case OpCode::JoinedLobby:
            if (phase != ClientPhase::OnMaster) return;
            inLobby = true;
            return Raise([](RoomCallbacks& t) { t.OnJoinedLobby(); });
        case OpCode::LeftLobby:
            if (!inLobby) return;
            inLobby = false;
            return Raise([](RoomCallbacks& t) { t.OnLeftLobby(); });
        case OpCode::RoomList:
            return OnRoomList(message);
        case OpCode::OpFailed:
            return OnFailure(message, false);
        case OpCode::ErrorInfo:
            return OnFailure(message, true);
        case OpCode::RoomCreated:
            // Only noted here; the join itself completes with JoinedRoom.
            if (phase == ClientPhase::Joining && joinOp == Op(OpCode::CreateRoom)) createdRoom = true;
            return;
        case OpCode::JoinedRoom:
            if (phase == ClientPhase::Joining) OnJoinedRoom(message);
            return;
        case OpCode::LeftRoom:
            if (phase == ClientPhase::LeavingRoom) OnLeftRoom();
            return;
        default:
            return Log(RoomLogLevel::Warning, std::string("unexpected ") + OpCodeName(message.opCode) + " from the room service");
    }
}

void RoomClient::OnAccept(const Message& message) {
    if (phase != ClientPhase::Authenticating) return;
    // A newer server may say more in its yes; it is still a yes.
    Accept accept;
    if (const auto error = ReadAccept(message, accept)) Log(RoomLogLevel::Warning, "the server's Accept: " + error->Text());
    // Set before the callbacks, so they can already join a lobby or a room.
    phase = ClientPhase::OnMaster;
    Raise([](RoomCallbacks& t) { t.OnConnected(); });
    Raise([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
}

void RoomClient::OnReject(const Message& message) {
    Reject reject;
    // ReadReject returns an error when the message is unreadable; no cause can be relied on then,
    // so it counts as a refused authentication.
    const DisconnectCause cause = ReadReject(message, reject) ? DisconnectCause::AuthRejected : CauseOf(reject.cause);
    Log(RoomLogLevel::Warning, "the room service refused us: " + reject.message);
    LoseConnection(cause);
}

void RoomClient::OnFailure(const Message& message, bool errorInfo) {
    FieldReader fields(message.params);
    const auto op = static_cast<std::uint16_t>(fields.Int32Or(param::kOpCode, 0));
    const RoomRefusal code = RoomRefusalFromWire(fields.Int32Or(param::kCode, 0));
    // Without a message from the server, the refusal's own name is the text.
    const std::string text = fields.StringOr(param::kMessage, RoomRefusalName(code));
    // A refused write never echoes: its keys follow the server again.
    if (op == Op(OpCode::SetProperties)) {
        // The failure names the request but not whose properties it wrote, so the room and each
        // player are asked to forget that id.
        room.properties.Forget(message.requestId);
        for (RoomPlayer& player : room.players) player.properties.Forget(message.requestId);
    }
    // Another operation can fail while a join is on its way, so the op code must match too;
    // otherwise that failure would end the join.
    const bool joinFailed = phase == ClientPhase::Joining && op == joinOp;
    // A failed join sent as OpFailed raises only its own callback below, while one sent as
    // ErrorInfo raises OnErrorInfo as well.
    if (errorInfo || !joinFailed) {
        const std::string line = std::string(OpCodeName(op)) + ": " + text;
        Raise([&](RoomCallbacks& t) { t.OnErrorInfo(line); });
    }
    if (!joinFailed) return;
    // Back on the master before the callback, so the handler can try another room at once.
    phase = ClientPhase::OnMaster;
    createdRoom = false;
    switch (static_cast<OpCode>(joinOp)) {
        case OpCode::CreateRoom:
            return Raise([&](RoomCallbacks& t) { t.OnCreateRoomFailed(code, text); });
        case OpCode::JoinRoom:
            return Raise([&](RoomCallbacks& t) { t.OnJoinRoomFailed(code, text); });
        default:
            return Raise([&](RoomCallbacks& t) { t.OnJoinRandomFailed(code, text); });
    }
}

void RoomClient::OnRoomList(const Message& message) {
    if (!inLobby) return;
    FieldReader fields(message.params);
    std::vector<RoomListEntry> list;
    for (const Value& row : fields.ArrayAt(param::kRooms)) {
        const Table* table = row.As<Table>();
        // A row that is not a table is skipped, and one with a missing name or a mistyped field is
        // dropped at the Ok test. Of three rows with one bad, the game gets two.
        if (!table) continue;
        FieldReader r(*table);
        RoomListEntry entry;
        entry.name = r.String(param::kRoomName);
        entry.playerCount = r.Int32Or(param::kPlayerCount, 0);
        entry.maxPlayers = r.Int32Or(param::kMaxPlayers, 0);
        entry.open = r.BoolOr(param::kOpen, true);
        entry.visible = r.BoolOr(param::kVisible, true);
        entry.removed = r.BoolOr(param::kRemoved, false);
        // Has comes first because TableAt treats an absent field as a fault, which would drop
        // rooms that list no properties.
        if (r.Has(param::kRoomProperties)) entry.listedProperties = r.TableAt(param::kRoomProperties);
        if (r.Ok()) list.push_back(std::move(entry));
    }
    // Fails only when the array itself is missing or mistyped, since each row has its own reader.
    if (!fields.Ok()) return Log(RoomLogLevel::Warning, "unreadable room list");
    Raise([&](RoomCallbacks& t) { t.OnRoomListUpdate(list); });
}

// --- lobby and matchmaking ---

bool RoomClient::JoinLobby() {
    // inLobby follows the server's JoinedLobby and LeftLobby, not the request, so it is still
    // false when this returns.
    if (phase != ClientPhase::OnMaster || inLobby) return false;
    return Send(request::Empty(Op(OpCode::JoinLobby)));
}

bool RoomClient::LeaveLobby() {
    if (phase != ClientPhase::OnMaster || !inLobby) return false;
    return Send(request::Empty(Op(OpCode::LeaveLobby)));
}

bool RoomClient::CreateRoom(const CreateRoomOptions& options) {
    // The phase moves only after the send succeeded; a failed send leaves the client on the
    // master, free to try again.
    if (phase != ClientPhase::OnMaster || !Send(request::CreateRoom(options))) return false;
    phase = ClientPhase::Joining;
    // Kept so that OnFailure can recognise this request's refusal and choose the matching
    // callback.
    joinOp = Op(OpCode::CreateRoom);
    createdRoom = false;
    return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (phase != ClientPhase::OnMaster || !Send(request::JoinRoom(name))) return false;
    phase = ClientPhase::Joining;
    joinOp = Op(OpCode::JoinRoom);
    return true;
}

bool RoomClient::JoinRandomRoom(const Table& expected, std::int32_t expectedMaxPlayers) {
    if (phase != ClientPhase::OnMaster || !Send(request::JoinRandom(expected, expectedMaxPlayers))) return false;
    phase = ClientPhase::Joining;
    joinOp = Op(OpCode::JoinRandom);
    return true;
}

bool RoomClient::LeaveRoom() {
    if (phase != ClientPhase::InRoom || !Send(request::Empty(Op(OpCode::LeaveRoom)))) return false;
    // From here OnReliable drops room events, and the server's LeftRoom completes the leave. The
    // scene state is reset now, so no hold outlasts the room.
    phase = ClientPhase::LeavingRoom;
    scene.LeaveRoom();
    return true;
}

}  // namespace kestrel::rooms
