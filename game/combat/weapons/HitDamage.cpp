/*
 * Scales weapon damage by a random share and truncates: 33 at a share of 0.75 gives 24.
 */
#include "game/combat/weapons/HitDamage.h"

#include "engine/time/Random.h"

namespace kestrel {

int HitDamage::Roll(int weaponDamage) {
    return static_cast<int>(static_cast<float>(weaponDamage) * engine::Random::Range(kMinShare, kMaxShare));
}

}  // namespace kestrel
