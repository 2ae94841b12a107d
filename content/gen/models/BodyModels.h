#pragma once
// First-person arms and the small props of the body and its shots.

#include <memory>

namespace kestrel::engine {
class Mesh;
}

namespace kestrel::content {

class BodyModels {
public:
    // A forearm along +Z from the elbow at the origin; two slots: sleeve (0) and skin (1).
    static std::shared_ptr<engine::Mesh> Forearm();
    // A hand as a box around the origin (skin, slot 0).
    static std::shared_ptr<engine::Mesh> Hand();
    // A knife along +Z: handle (slot 0) and blade (slot 1).
    static std::shared_ptr<engine::Mesh> Knife();
    static std::shared_ptr<engine::Mesh> Grenade();
    // A spent case, about 2 cm long.
    static std::shared_ptr<engine::Mesh> Casing();
    // A short tracer streak along +Z.
    static std::shared_ptr<engine::Mesh> Tracer();
};

}  // namespace kestrel::content
