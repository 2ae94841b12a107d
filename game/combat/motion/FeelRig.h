#pragma once

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// Puts the weapon feel on a body: the feel manager on the body, offset, sway, recoil and jump
// motions with their applier on the camera and on the first-person arms.
class FeelRig {
public:
    static void Add(engine::GameObject& body, engine::GameObject& camera, engine::GameObject& arms);
};

}  // namespace kestrel
