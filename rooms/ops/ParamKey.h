#pragma once

#include <cstdint>

namespace kestrel::rooms {

// Parameter keys of every operation and event, in one number space so that a key means the same
// field wherever it appears. Numbers travel: never renumber, only append.
namespace param {
inline constexpr std::uint8_t kProtocolVersion = 1;
inline constexpr std::uint8_t kAppId = 2;
inline constexpr std::uint8_t kAppVersion = 3;
inline constexpr std::uint8_t kRegion = 4;
inline constexpr std::uint8_t kNickname = 5;
inline constexpr std::uint8_t kLinkToken = 6;
inline constexpr std::uint8_t kSessionNumber = 7;
inline constexpr std::uint8_t kServerTimeMs = 8;
inline constexpr std::uint8_t kCause = 9;
inline constexpr std::uint8_t kMessage = 10;
inline constexpr std::uint8_t kRoomName = 11;
inline constexpr std::uint8_t kMaxPlayers = 12;
inline constexpr std::uint8_t kOpen = 13;
inline constexpr std::uint8_t kVisible = 14;
inline constexpr std::uint8_t kRoomProperties = 15;
inline constexpr std::uint8_t kLobbyKeys = 16;
inline constexpr std::uint8_t kExpected = 17;
inline constexpr std::uint8_t kExpectedMaxPlayers = 18;
inline constexpr std::uint8_t kActor = 19;
inline constexpr std::uint8_t kYourActor = 20;
inline constexpr std::uint8_t kMaster = 21;
inline constexpr std::uint8_t kPlayers = 22;
inline constexpr std::uint8_t kProperties = 23;
inline constexpr std::uint8_t kTargetActor = 24;  // 0: the room
inline constexpr std::uint8_t kFlags = 25;
inline constexpr std::uint8_t kRoomSeq = 26;
inline constexpr std::uint8_t kNewMaster = 27;
inline constexpr std::uint8_t kNetId = 28;
inline constexpr std::uint8_t kSceneSeq = 29;
inline constexpr std::uint8_t kMethod = 30;
inline constexpr std::uint8_t kCallTarget = 31;
inline constexpr std::uint8_t kBuffered = 32;
inline constexpr std::uint8_t kArgs = 33;
inline constexpr std::uint8_t kTemplate = 34;
inline constexpr std::uint8_t kPosition = 35;
inline constexpr std::uint8_t kRotation = 36;
inline constexpr std::uint8_t kTime = 37;
inline constexpr std::uint8_t kSceneIndex = 38;
inline constexpr std::uint8_t kOpCode = 39;
inline constexpr std::uint8_t kCode = 40;
inline constexpr std::uint8_t kChannels = 41;
inline constexpr std::uint8_t kText = 42;
inline constexpr std::uint8_t kRequestCurrent = 43;
inline constexpr std::uint8_t kPlayersOnline = 44;
inline constexpr std::uint8_t kRoomCount = 45;
inline constexpr std::uint8_t kPlayersInRooms = 46;
inline constexpr std::uint8_t kFull = 47;  // a room list: the whole list, not a delta
inline constexpr std::uint8_t kRooms = 48;
inline constexpr std::uint8_t kPlayerCount = 49;
inline constexpr std::uint8_t kRemoved = 50;
inline constexpr std::uint8_t kReplayed = 51;  // a cached creation or buffered call sent to a late joiner
inline constexpr std::uint8_t kLinkTokens = 52;
inline constexpr std::uint8_t kHistory = 53;
inline constexpr std::uint8_t kResults = 54;
inline constexpr std::uint8_t kChannel = 55;
inline constexpr std::uint8_t kMessages = 56;
inline constexpr std::uint8_t kMessageId = 57;
inline constexpr std::uint8_t kUserId = 58;
inline constexpr std::uint8_t kPose = 59;  // a transform's PackedPose
}  // namespace param

// Who receives a raised call. All runs on the caller first (the client does that), so the server
// relays All to the others.
enum class CallTarget : std::int32_t { All = 0, Others = 1, MasterClient = 2 };

}  // namespace kestrel::rooms
