#pragma once

#include <cstdint>

namespace kestrel::rooms {

// Network ids: actor << 16 | serial for an actor's objects, so an owner names its object in the
// frame it makes it; owner bits 0 are scene identities, which nobody creates or destroys.
constexpr std::int32_t NetIdOwner(std::int32_t netId) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(netId) >> 16);
}
constexpr std::int32_t MakeNetId(std::int32_t actor, std::int32_t serial) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(actor) << 16 | (static_cast<std::uint32_t>(serial) & 0xFFFFu));
}
constexpr bool IsSceneNetId(std::int32_t netId) {
    return NetIdOwner(netId) == 0;
}

}  // namespace kestrel::rooms
