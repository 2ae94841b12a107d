/*
 * Turns op code numbers into names and tells which numbers a client may send as an operation. Both
 * functions take the raw 16-bit number of a message and not the enum, so a number no enumerator
 * has is an ordinary input with an answer of its own. The compile-time checks tie the enum and the
 * parameter keys to the wire format's constants for the pose short form, so the two sets cannot
 * drift apart unnoticed.
 */
#include "rooms/ops/OpCode.h"

#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/WireFormat.h"

namespace kestrel::rooms {

// The wire's short form is the transform's.
static_assert(wire::kPoseOpCode == static_cast<std::uint16_t>(OpCode::TransformSync));
// The decoder fills in both numbers for a short-form message, since neither is on the wire; if one
// differed, a transform would come out under the wrong op code or key.
static_assert(wire::kPoseKey == param::kPose);

// The cast is defined for every input because the enum's underlying type is fixed at 16 bits. A
// number in a gap, such as 50, matches no case and falls through to the last return.
const char* OpCodeName(std::uint16_t code) {
    switch (static_cast<OpCode>(code)) {
        case OpCode::Hello: return "Hello";
        case OpCode::Accept: return "Accept";
        case OpCode::Reject: return "Reject";
        case OpCode::SetNickname: return "SetNickname";
        case OpCode::JoinLobby: return "JoinLobby";
        case OpCode::LeaveLobby: return "LeaveLobby";
        case OpCode::CreateRoom: return "CreateRoom";
        case OpCode::JoinRoom: return "JoinRoom";
        case OpCode::JoinRandom: return "JoinRandom";
        case OpCode::LeaveRoom: return "LeaveRoom";
        case OpCode::SetProperties: return "SetProperties";
        case OpCode::SetRoomFlags: return "SetRoomFlags";
        case OpCode::LoadScene: return "LoadScene";
        case OpCode::RaiseCall: return "RaiseCall";
        case OpCode::Instantiate: return "Instantiate";
        case OpCode::Destroy: return "Destroy";
        case OpCode::TransformSync: return "TransformSync";
        case OpCode::ChatSubscribe: return "ChatSubscribe";
        case OpCode::ChatUnsubscribe: return "ChatUnsubscribe";
        case OpCode::ChatPublish: return "ChatPublish";
        case OpCode::ConnectedToMaster: return "ConnectedToMaster";
        case OpCode::AppStats: return "AppStats";
        case OpCode::JoinedLobby: return "JoinedLobby";
        case OpCode::LeftLobby: return "LeftLobby";
        case OpCode::RoomList: return "RoomList";
        case OpCode::OpFailed: return "OpFailed";
        case OpCode::RoomCreated: return "RoomCreated";
        case OpCode::JoinedRoom: return "JoinedRoom";
        case OpCode::LeftRoom: return "LeftRoom";
        case OpCode::PlayerJoined: return "PlayerJoined";
        case OpCode::PlayerLeft: return "PlayerLeft";
        case OpCode::MasterChanged: return "MasterChanged";
        case OpCode::PropertiesChanged: return "PropertiesChanged";
        case OpCode::PropertiesRejected: return "PropertiesRejected";
        case OpCode::NicknameChanged: return "NicknameChanged";
        case OpCode::RoomFlagsChanged: return "RoomFlagsChanged";
        case OpCode::SceneChange: return "SceneChange";
        case OpCode::CallRaised: return "CallRaised";
        case OpCode::Instantiated: return "Instantiated";
        case OpCode::Destroyed: return "Destroyed";
        case OpCode::ErrorInfo: return "ErrorInfo";
        case OpCode::ChatSubscribed: return "ChatSubscribed";
        case OpCode::ChatMessages: return "ChatMessages";
        case OpCode::ChatPublishFailed: return "ChatPublishFailed";
        case OpCode::ChatUnsubscribed: return "ChatUnsubscribed";
    }
    return "Unknown";
}

// The range test relies on the client operations being numbered 10 to 26 without foreign codes
// between them: JoinRoom (14) passes, PlayerJoined (109) fails. An operation appended after
// ChatPublish needs the upper bound moved.
bool IsClientOperation(std::uint16_t code) {
    return (code == static_cast<std::uint16_t>(OpCode::Hello) ||
            (code >= static_cast<std::uint16_t>(OpCode::SetNickname) &&
             code <= static_cast<std::uint16_t>(OpCode::ChatPublish)));
}

}  // namespace kestrel::rooms
