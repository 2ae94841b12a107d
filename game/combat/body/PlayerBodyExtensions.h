#pragma once

#include <functional>
#include <string>

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// Parts that the layers above combat add to the local player's body ("player_new"), such as the
// shop's area check of the interface, which combat must not know by name. They belong to the
// running game; each is keyed by a name so that registering again replaces it.
class PlayerBodyExtensions {
public:
    using Extension = std::function<void(engine::GameObject& root)>;

    static void Register(const std::string& name, Extension extension);
    static void Unregister(const std::string& name);
    // Runs every registered extension on a freshly built body, in name order.
    static void ApplyTo(engine::GameObject& root);
};

}  // namespace kestrel
