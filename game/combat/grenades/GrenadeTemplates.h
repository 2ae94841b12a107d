#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// "grenade" (the thrown body: a small sphere with a rigid body, the clink and GrenadeScript) and
// "grenade_explosion" (a burst that removes itself).
class GrenadeTemplates {
public:
    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
