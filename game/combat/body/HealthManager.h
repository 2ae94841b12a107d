#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Takes every hit of a body. The full rules (armour, death, kill feed) come with the health
// module; until then a hit only lowers `health`.
class HealthManager : public engine::Behaviour {
public:
    float health = 100;

    virtual void OnDamage(int damage, int killerActorId, bool headshot);
    bool IsDead() const { return health <= 0; }
};

}  // namespace kestrel
