#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace kestrel::engine {
class GameObject;
class Transform;
}  // namespace kestrel::engine

namespace kestrel {

class Inventory;
class WeaponBehaviour;

// Weapons taken off fallen bots that were never drawn, kept out of sight for the next bot body:
// a gun-game respawn then reuses them instead of building every weapon of the body again.
class WeaponRack {
public:
    // The rack of the running game context.
    static WeaponRack& Get();

    // Moves every weapon of `inventory` that was never equipped onto the rack; the others stay
    // with the body (a drawn weapon may hold a part-used magazine or a running animation).
    void Store(Inventory& inventory);
    // A stored weapon built from `prefab`, moved under `parent` and left inactive; a new one
    // from the prefab when the rack has none.
    engine::GameObject* TakeOrInstantiate(std::string_view prefab, engine::Transform* parent);

private:
    struct Stored {
        std::string prefab;
        engine::Ref<engine::GameObject> weapon;
    };
    engine::GameObject* Holder();

    engine::Ref<engine::GameObject> holder;
    std::vector<Stored> stored;
};

}  // namespace kestrel
