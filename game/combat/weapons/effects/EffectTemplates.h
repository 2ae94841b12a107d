#pragma once

#include <string>

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// The templates of what a shot leaves behind: the projectile, the casing and the impact effects.
struct EffectTemplates {
    static constexpr const char* kProjectile = "effects/projectile";
    static constexpr const char* kCasing = "effects/casing";
    static constexpr const char* kImpactConcrete = "effects/impact_concrete";
    static constexpr const char* kImpactMetal = "effects/impact_metal";
    static constexpr const char* kImpactDirt = "effects/impact_dirt";
    static constexpr const char* kImpactBlood = "effects/impact_blood";

    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
