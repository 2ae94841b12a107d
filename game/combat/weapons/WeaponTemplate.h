#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// The weapon templates named by the records' `weaponPrefab` ("weapons/prefabs/<id>"): the
// generated model with its slide, magazine, sight and muzzle, and the Weapon configured from the
// record.
class WeaponTemplate {
public:
    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
