#pragma once

namespace kestrel::rooms {

// A rotation on the wire, x y z w as the engine keeps it.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    bool operator==(const Quat&) const = default;
};

}  // namespace kestrel::rooms
