#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rooms/protocol/Table.h"
#include "rooms/server/Room.h"
#include "rooms/server/WritePolicy.h"

namespace kestrel::rooms {

inline constexpr std::int32_t kMaxRoomPlayers = 32;

// A CreateRoom's options: each optional (10 seats, open, visible, no properties, no lobby keys),
// seats 1..32, properties within the policy's sizes (creation sets even the keys nobody may write
// later), lobby keys short distinct names. Why not, or none when out holds them.
std::optional<std::string> ReadRoomOptions(const Table& params, const WritePolicy& policy, RoomOptions& out);

}  // namespace kestrel::rooms
