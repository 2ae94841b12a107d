#pragma once

namespace kestrel {

// The damage of one hit, for bullets and bots alike: a share of the weapon record's damage drawn
// from the one seeded generator, rounded down.
struct HitDamage {
    static constexpr float kMinShare = 0.7f;
    static constexpr float kMaxShare = 1.f;

    static int Roll(int weaponDamage);
};

}  // namespace kestrel
