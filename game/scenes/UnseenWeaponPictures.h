#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// With nothing drawing, a weapon's picture is a blank of its size: drawing one renders its
// model from the side, and a gun-game match shows a new weapon at every level. Registered before
// the generated icons, so it answers first; a path of no weapon still falls through to them.
class UnseenWeaponPictures {
public:
    // Does nothing when the current engine draws.
    static void RegisterIfNothingDraws(engine::Resources& resources);
};

}  // namespace kestrel
