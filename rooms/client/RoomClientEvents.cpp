// The room's events as they reach this client, in the room's order.
#include <algorithm>
#include <string>
#include <utility>

#include "rooms/client/FieldReader.h"
#include "rooms/client/RoomClient.h"
#include "rooms/ops/OpCode.h"

namespace kestrel::rooms {

// Turns the room's messages into changes of this client's room, object and scene state, and then
// into callbacks for the game. OnJoinedRoom builds that state from a snapshot; later events go
// through OnRoomEvent, which checks the room number and passes the message by op code to a
// handler, while transforms come in unnumbered through OnTransform. Handlers given a whole message
// read their fields and check them before they touch the room. Room state is updated before the
// callback about it is raised, so the game can ask the room for the new values from inside the
// callback.
void RoomClient::OnJoinedRoom(const Message& message) {
    if (!room.ApplySnapshot(message.params)) {
        const std::string line = "unreadable room snapshot";
        Log(RoomLogLevel::Warning, line);
        Raise([&](RoomCallbacks& t) { t.OnErrorInfo(line); });
        return Disconnect();
    }
    FieldReader fields(message.params);
    if (fields.Has(param::kSceneIndex)) scene.SetRoomScene(fields.Int32(param::kSceneIndex), fields.Int32Or(param::kSceneSeq, 0));
    // The phase has to change before the callbacks below: SetRoomProperties, RaiseCall and
    // Instantiate refuse to work in any other phase, and the game may call them from OnJoinedRoom.
    phase = ClientPhase::InRoom;
    inLobby = false;  // entering a room leaves the lobby without a word
    objects.ResetSerials();
    // Ours may have changed on the way in; the newest own value is the one that stands.
    room.Find(room.localActor)->nickname = nickname;
    if (createdRoom) Raise([](RoomCallbacks& t) { t.OnCreatedRoom(); });
    Raise([](RoomCallbacks& t) { t.OnJoinedRoom(); });
}

// The callback comes last, when the objects are gone and the phase is OnMaster, so a room write
// made from inside it is refused.
void RoomClient::OnLeftRoom() {
    objects.DestroyAll();
    LeaveRoomState();
    phase = ClientPhase::OnMaster;
    returningToMaster = true;  // the server's ConnectedToMaster follows
    Raise([](RoomCallbacks& t) { t.OnLeftRoom(); });
}

// Numbers must rise. A gap is excused as far as our own unechoed events can explain it, and the
// event is handled even when the gap is too large; only a number already passed drops it. Replayed
// events, and those without a number, skip the check and leave lastSeq alone.
void RoomClient::OnRoomEvent(const Message& message) {
    FieldReader fields(message.params);
    if (fields.Has(param::kRoomSeq) && !fields.BoolOr(param::kReplayed, false)) {
        const std::int64_t seq = fields.Int64(param::kRoomSeq);
        if (seq <= room.lastSeq) return Log(RoomLogLevel::Warning, "a room event came twice; dropped");
        // With lastSeq 10 and two unechoed events, number 13 gives a gap of 2: no warning, and the
        // allowance falls to 0. Number 14 would give a gap of 3 and a warning, and max keeps the
        // allowance from going below 0.
        const std::int64_t gap = seq - room.lastSeq - 1;
        if (gap > room.unechoedOwnEvents) Log(RoomLogLevel::Warning, "room events went missing before " + std::to_string(seq));
        room.unechoedOwnEvents = std::max<std::int64_t>(0, room.unechoedOwnEvents - gap);
        room.lastSeq = seq;
    }
    switch (static_cast<OpCode>(message.opCode)) {
        case OpCode::PlayerJoined:
            return OnPlayerJoined(message);
        case OpCode::PlayerLeft:
            return OnPlayerLeft(message);
        case OpCode::MasterChanged:
            return OnMasterChanged(fields.Int32(param::kNewMaster));
        case OpCode::PropertiesChanged:
            return OnPropertiesChanged(message);
        case OpCode::PropertiesRejected:
            return OnPropertiesRejected(message);
        case OpCode::NicknameChanged:
            return OnNicknameChanged(message);
        case OpCode::RoomFlagsChanged:
            // A flag missing from the message keeps its present value.
            room.open = fields.BoolOr(param::kOpen, room.open);
            room.visible = fields.BoolOr(param::kVisible, room.visible);
            return;
        case OpCode::SceneChange:
            return OnSceneChange(message);
        case OpCode::CallRaised:
            return OnCallRaised(message);
        case OpCode::Instantiated:
            return OnInstantiated(message);
        case OpCode::Destroyed:
            return OnDestroyed(message);
        default:
            return;
    }
}

// Actor numbers start above 0, since 0 as a property target means the room itself. A second join
// of the same actor is dropped, because Add does not look for duplicates.
void RoomClient::OnPlayerJoined(const Message& message) {
    FieldReader fields(message.params);
    const std::int32_t actor = fields.Int32(param::kActor);
    std::string name = fields.String(param::kNickname);
    Table props = fields.TableAt(param::kProperties);
    if (!fields.Ok() || actor <= 0 || room.Find(actor)) return Log(RoomLogLevel::Warning, "unreadable or repeated PlayerJoined");
    const RoomPlayer& player = room.Add(actor, std::move(name), std::move(props));
    Raise([&](RoomCallbacks& t) { t.OnPlayerEnteredRoom(player); });
}

// A new master of 0, or none in the message, means that the master stays.
void RoomClient::OnPlayerLeft(const Message& message) {
    FieldReader fields(message.params);
    const std::int32_t actor = fields.Int32(param::kActor);
    const std::int32_t newMaster = fields.Int32Or(param::kNewMaster, 0);
    if (!fields.Ok()) return Log(RoomLogLevel::Warning, "unreadable PlayerLeft");
    // Its objects go first, then the player, then the master's switch.
    objects.DestroyOwnedBy(actor);
    // The player is moved out of the list, so the callback can still read it when the room no
    // longer contains it.
    const std::optional<RoomPlayer> player = room.Remove(actor);
    // Set ahead of OnPlayerLeftRoom, so that callback already finds the new master in the room. If
    // master 1 leaves and 2 takes over, the game hears of 1 leaving first and of the switch to 2
    // after that, from OnMasterChanged.
    if (newMaster != 0) room.master = newMaster;
    if (player) Raise([&](RoomCallbacks& t) { t.OnPlayerLeftRoom(*player); });
    if (newMaster != 0) OnMasterChanged(newMaster);
}

void RoomClient::OnMasterChanged(std::int32_t newMaster) {
    // Stored even when the player is not known here; in that case only the callback is left out.
    room.master = newMaster;
    const RoomPlayer* master = room.Find(newMaster);
    if (!master) return Log(RoomLogLevel::Warning, "the new master " + std::to_string(newMaster) + " is not in the room");
    Raise([&](RoomCallbacks& t) { t.OnMasterClientSwitched(*master); });
}

// Target 0 is the room, any other number a player. The callback's table holds the values that
// stand after the merge, which for a key with a newer write of ours pending is our value and not
// the one in the message.
void RoomClient::OnPropertiesChanged(const Message& message) {
    FieldReader fields(message.params);
    const std::int32_t target = fields.Int32(param::kTargetActor);
    const Table& applied = fields.TableAt(param::kProperties);
    if (!fields.Ok()) return Log(RoomLogLevel::Warning, "unreadable PropertiesChanged");
    // Only the writer's copy carries the request id, and only ours can match a pending write.
    const std::uint32_t ownRequest = message.sender == room.localActor ? message.requestId : 0;
    Table changed;
    if (target == 0) {
        room.properties.ApplyServer(applied, ownRequest, changed);
        return Raise([&](RoomCallbacks& t) { t.OnRoomPropertiesUpdate(changed); });
    }
    RoomPlayer* player = room.Find(target);
    if (!player) return Log(RoomLogLevel::Warning, "properties of an unknown player " + std::to_string(target));
    player->properties.ApplyServer(applied, ownRequest, changed);
    Raise([&](RoomCallbacks& t) { t.OnPlayerPropertiesUpdate(*player, changed); });
}

// The message brings the server's current values, and Rollback restores them except where a later
// write of ours to the same key is pending. The error reaches the game even if the target player
// has left meanwhile.
void RoomClient::OnPropertiesRejected(const Message& message) {
    FieldReader fields(message.params);
    const std::int32_t target = fields.Int32(param::kTargetActor);
    const Table& current = fields.TableAt(param::kProperties);
    const std::string text = fields.StringOr(param::kMessage, "property write refused");
    if (!fields.Ok()) return Log(RoomLogLevel::Warning, "unreadable PropertiesRejected");
    RoomPlayer* player = target == 0 ? nullptr : room.Find(target);
    if (target == 0) {
        room.properties.Rollback(current, message.requestId);
    } else if (player) {
        player->properties.Rollback(current, message.requestId);
    }
    Raise([&](RoomCallbacks& t) { t.OnErrorInfo(text); });
}

void RoomClient::OnNicknameChanged(const Message& message) {
    FieldReader fields(message.params);
    const std::int32_t actor = fields.Int32(param::kActor);
    std::string name = fields.String(param::kNickname);
    RoomPlayer* player = room.Find(actor);
    if (!fields.Ok() || !player) return Log(RoomLogLevel::Warning, "unreadable NicknameChanged");
    // Ours may have changed again since: the newest own value stays.
    if (!player->isLocal) player->nickname = std::move(name);
    // The nickname is not kept in the player's property table; this table exists only to report it
    // through the property callback. For the local player it carries our own newest name, whatever
    // the message said.
    Table changed;
    changed.Set(kNicknamePropertyKey, player->nickname);
    Raise([&](RoomCallbacks& t) { t.OnPlayerPropertiesUpdate(*player, changed); });
}

void RoomClient::OnSceneChange(const Message& message) {
    FieldReader fields(message.params);
    const std::int32_t index = fields.Int32(param::kSceneIndex);
    const std::int32_t seq = fields.Int32(param::kSceneSeq);
    if (!fields.Ok()) return Log(RoomLogLevel::Warning, "unreadable SceneChange");
    // Must come before the load check, which has to compare against the new scene.
    scene.SetRoomScene(index, seq);
    StartSceneLoadIfNeeded();
}

void RoomClient::OnCallRaised(const Message& message) {
    FieldReader fields(message.params);
    const std::int32_t netId = fields.Int32(param::kNetId);
    // The scene number the call was sent under; Deliver uses it to drop calls meant for an earlier
    // scene's objects.
    const std::int32_t sceneSeq = fields.Int32Or(param::kSceneSeq, 0);
    const std::string& method = fields.String(param::kMethod);
    const Array& args = fields.ArrayAt(param::kArgs);
    if (!fields.Ok()) return Log(RoomLogLevel::Warning, "unreadable CallRaised");
    Deliver(netId, sceneSeq, method, args, message.sender);
}

// The sender becomes the owner of the object. A failed creation is only logged, and later calls to
// that id end as unknown objects in Deliver.
void RoomClient::OnInstantiated(const Message& message) {
    FieldReader fields(message.params);
    const std::int32_t netId = fields.Int32(param::kNetId);
    const std::string& templateName = fields.String(param::kTemplate);
    const Vec3 position = fields.Vec3At(param::kPosition);
    const Quat rotation = fields.QuatAt(param::kRotation);
    if (!fields.Ok()) return Log(RoomLogLevel::Warning, "unreadable Instantiated");
    if (!objects.CreateRemote(netId, message.sender, templateName, position, rotation)) {
        Log(RoomLogLevel::Warning, "cannot make " + templateName + " for object " + std::to_string(netId));
    }
}

void RoomClient::OnDestroyed(const Message& message) {
    FieldReader fields(message.params);
    const std::int32_t netId = fields.Int32(param::kNetId);
    // The owner is read from the id itself, so a player can destroy only its own objects.
    if (!fields.Ok() || NetIdOwner(netId) != message.sender) return Log(RoomLogLevel::Warning, "unreadable or foreign Destroyed");
    objects.Destroy(netId);
}

void RoomClient::OnTransform(const Message& message) {
    // During the hold the objects they move may not exist yet; the next one will do.
    if (phase != ClientPhase::InRoom || scene.Holding()) return;
    const Value* value = message.params.Find(TableKey(int{param::kPose}));
    // Null both when the pose is missing and when the value has another type.
    const PackedPose* pose = value ? value->As<PackedPose>() : nullptr;
    if (!pose) return Log(RoomLogLevel::Warning, "unreadable TransformSync");
    const TransformSample sample{pose->timeMs, UnpackPosition(*pose), UnpackRotation(*pose)};
    // The id is rebuilt from the sender and the serial, so a pose can only name an object of the
    // player who sent it.
    objects.OfferTransform(MakeNetId(message.sender, pose->serial), message.sender, sample);
}

}  // namespace kestrel::rooms
