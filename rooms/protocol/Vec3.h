#pragma once

namespace kestrel::rooms {

// A position on the wire; the protocol knows nothing of the engine's vector types.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const Vec3&) const = default;
};

}  // namespace kestrel::rooms
