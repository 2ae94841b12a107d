#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/Message.h"

namespace kestrel::rooms {

// The protocol's bound on a call's arguments.
inline constexpr std::size_t kMaxCallArguments = 8;

struct CreateRoomOptions {
    std::int32_t maxPlayers = 10;
    bool open = true;
    bool visible = true;
    Table properties;
    // The properties the lobby lists, in this order.
    std::vector<std::string> lobbyKeys;
};

// The client's operations as messages (request id 0: the link numbers them). Parameters holding
// their default are left out, as the protocol allows.
namespace request {
Message Empty(std::uint16_t opCode);
Message SetNickname(const std::string& nickname);
Message CreateRoom(const CreateRoomOptions& options);
Message JoinRoom(const std::string& name);
Message JoinRandom(const Table& expected, std::int32_t expectedMaxPlayers);
Message SetProperties(std::int32_t targetActor, const Table& changes, std::int32_t flags);
Message SetRoomFlags(bool open, bool visible);
Message LoadScene(std::int32_t sceneIndex);
Message RaiseCall(std::int32_t netId, std::int32_t sceneSeq, const std::string& method, CallTarget target, bool buffered,
                  const Array& args);
Message Instantiate(std::int32_t netId, const std::string& templateName, Vec3 position, Quat rotation);
Message Destroy(std::int32_t netId);
Message TransformSync(const PackedPose& pose);
}  // namespace request

}  // namespace kestrel::rooms
