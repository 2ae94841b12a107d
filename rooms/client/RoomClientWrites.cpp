// What this client does to the room: property writes, calls, objects, transforms, the scene. Each
// goes on the wire before its local effects run, so anything those send follows it there too.
#include <string>
#include <utility>

#include "rooms/client/RoomClient.h"
#include "rooms/ops/OpCode.h"

namespace kestrel::rooms {

// Carries out this client's own actions in the room: check the phase, role or ownership, send,
// then update the local copy. Property writes are applied at once under their request id, which
// OnPropertiesChanged and OnPropertiesRejected later use to settle or undo them. Calls, creations
// and destroys that the room will not send back are counted in room.unechoedOwnEvents, which
// OnRoomEvent needs to tell expected gaps from lost events. Deliver runs calls on objects, both
// those from the room and our own to All.
bool RoomClient::SetRoomProperties(const Table& changes, std::int32_t flags) {
    if (phase != ClientPhase::InRoom) return false;
    const std::uint32_t requestId = SendNumbered(request::SetProperties(0, changes, flags));
    if (requestId == 0) return false;
    room.properties.WriteOwn(changes, requestId);
    return true;
}

bool RoomClient::SetPlayerProperties(std::int32_t actor, const Table& changes, std::int32_t flags) {
    RoomPlayer* player = room.Find(actor);
    if (phase != ClientPhase::InRoom || !player) return false;
    // The id ties the local write to the server's answer; 0 means nothing was sent, so nothing may
    // be stored as pending.
    const std::uint32_t requestId = SendNumbered(request::SetProperties(actor, changes, flags));
    if (requestId == 0) return false;
    player->properties.WriteOwn(changes, requestId);
    return true;
}

bool RoomClient::SetRoomFlags(bool open, bool visible) {
    if (!IsMasterClient() || !Send(request::SetRoomFlags(open, visible))) return false;
    room.open = open;
    room.visible = visible;
    return true;
}

// False also means there was nothing to do. After a request for scene 3, a second one is refused
// through NoteRequested until SetRoomScene takes in the room's answer and clears the note.
bool RoomClient::LoadScene(std::int32_t sceneIndex) {
    if (!IsMasterClient() || scene.IsCurrentOrLoading(sceneIndex) || !Send(request::LoadScene(sceneIndex))) return false;
    scene.NoteRequested(sceneIndex);
    return true;
}

bool RoomClient::RaiseCall(std::int32_t netId, const std::string& method, CallTarget target, Array args, bool buffered) {
    if (phase != ClientPhase::InRoom) return false;
    if (args.size() > kMaxCallArguments) {
        Log(RoomLogLevel::Warning, method + ": more than 8 arguments; not sent");
        return false;
    }
    if (!Send(request::RaiseCall(netId, scene.RoomSceneSeq(), method, target, buffered, args))) return false;
    // A master calling itself alone hears its call back; every other call skips us.
    if (target != CallTarget::MasterClient || !IsMasterClient()) ++room.unechoedOwnEvents;
    // The room does not send this call back, so our own handler runs here or not at all.
    if (target == CallTarget::All) Deliver(netId, scene.RoomSceneSeq(), method, args, room.localActor);
    return true;
}

void RoomClient::Deliver(std::int32_t netId, std::int32_t sceneSeq, const std::string& method, const Array& args,
                         std::int32_t sender) {
    NetworkObject* object = objects.Find(netId);
    if (!object) return Log(RoomLogLevel::Warning, method + " on unknown object " + std::to_string(netId) + "; dropped");
    // A scene identity means another object in another scene.
    if (IsSceneNetId(netId) && sceneSeq != scene.RoomSceneSeq()) return;
    switch (object->Calls().Invoke(method, {sender, netId}, args)) {
        case CallResult::Ran:
            return;
        case CallResult::NoHandler:
            return Log(RoomLogLevel::Warning, "no handler " + method + " on object " + std::to_string(netId) + "; dropped");
        case CallResult::ArgumentMismatch:
            return Log(RoomLogLevel::Warning, method + " with other arguments than its handler takes; dropped");
    }
}

NetworkObject* RoomClient::Instantiate(const std::string& templateName, Vec3 position, Quat rotation) {
    if (phase != ClientPhase::InRoom) return nullptr;
    // The net id is made inside CreateOwn, so the request is sent from this callback, where the id
    // is first known.
    NetworkObject* object = objects.CreateOwn(room.localActor, templateName, position, rotation, [&](const NetworkIdentity& identity) {
        if (Send(request::Instantiate(identity.netId, templateName, position, rotation))) ++room.unechoedOwnEvents;
    });
    if (!object) Log(RoomLogLevel::Warning, "cannot make " + templateName);
    return object;
}

bool RoomClient::Destroy(std::int32_t netId) {
    const NetworkObject* object = objects.Find(netId);
    if (!object || !object->Identity().isOwn) return false;
    // Outside a room there is nobody to tell, but the object is still destroyed locally.
    if (phase == ClientPhase::InRoom && Send(request::Destroy(netId))) ++room.unechoedOwnEvents;
    return objects.Destroy(netId);
}

bool RoomClient::SendTransform(std::int32_t netId, std::int32_t timeMs, Vec3 position, Quat rotation) {
    const NetworkObject* object = objects.Find(netId);
    if (phase != ClientPhase::InRoom || !object || !object->Identity().isOwn) return false;
    // The owner is the sender, so only the serial travels; a pose the wire cannot hold is not sent.
    const auto pose = PackPose(static_cast<std::uint16_t>(netId & 0xFFFF), timeMs, position, rotation);
    return pose && link && link->SendUnreliable(request::TransformSync(*pose));
}

}  // namespace kestrel::rooms
