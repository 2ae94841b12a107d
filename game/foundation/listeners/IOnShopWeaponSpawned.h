#pragma once

namespace kestrel {

namespace engine {
class GameObject;
}

// The preview model of the picked weapon exists.
class IOnShopWeaponSpawned {
public:
    virtual ~IOnShopWeaponSpawned() = default;
    virtual void OnShopWeaponSpawned(engine::GameObject* weapon) = 0;
};

}  // namespace kestrel
