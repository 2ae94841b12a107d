#pragma once

#include <cstdint>

namespace kestrel::rooms {

// What a message asks for (client to server) or reports (server to client). The numbers travel:
// never renumber, only append.
enum class OpCode : std::uint16_t {
    // Handshake.
    Hello = 1,
    Accept = 2,
    Reject = 3,
    // Client operations.
    SetNickname = 10,
    JoinLobby = 11,
    LeaveLobby = 12,
    CreateRoom = 13,
    JoinRoom = 14,
    JoinRandom = 15,
    LeaveRoom = 16,
    SetProperties = 17,
    SetRoomFlags = 18,
    LoadScene = 19,
    RaiseCall = 20,
    Instantiate = 21,
    Destroy = 22,
    TransformSync = 23,
    ChatSubscribe = 24,
    ChatUnsubscribe = 25,
    ChatPublish = 26,
    // Server replies and room events.
    ConnectedToMaster = 100,
    AppStats = 101,
    JoinedLobby = 102,
    LeftLobby = 103,
    RoomList = 104,
    OpFailed = 105,
    RoomCreated = 106,
    JoinedRoom = 107,
    LeftRoom = 108,
    PlayerJoined = 109,
    PlayerLeft = 110,
    MasterChanged = 111,
    PropertiesChanged = 112,
    PropertiesRejected = 113,
    NicknameChanged = 114,
    RoomFlagsChanged = 115,
    SceneChange = 116,
    CallRaised = 117,
    Instantiated = 118,
    Destroyed = 119,
    ErrorInfo = 120,
    ChatSubscribed = 121,
    ChatMessages = 122,
    ChatPublishFailed = 123,
    ChatUnsubscribed = 124,
};

// "JoinRoom"; "Unknown" for a number outside the enum.
const char* OpCodeName(std::uint16_t code);
bool IsClientOperation(std::uint16_t code);

}  // namespace kestrel::rooms
