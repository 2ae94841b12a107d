/*
 * Subtracts positive damage from a living body's health, stopping at zero: 30 minus 50 leaves 0.
 */
#include "game/combat/body/HealthManager.h"

#include <algorithm>

namespace kestrel {

void HealthManager::OnDamage(int damage, int /*killerActorId*/, bool /*headshot*/) {
    if (damage <= 0 || IsDead()) return;
    health = std::max(0.f, health - static_cast<float>(damage));
}

}  // namespace kestrel
