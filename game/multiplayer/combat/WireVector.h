#pragma once

#include "engine/core/Math.h"
#include "rooms/protocol/Vec3.h"

namespace kestrel {

// Positions between the engine and the room's wire, which knows nothing of the engine's types.
inline rooms::Vec3 ToWire(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
inline engine::Vector3 FromWire(const rooms::Vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace kestrel
