#pragma once

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The controls editor: the player's control set as in a match, without its game behaviour, on a
// plain background, with the apply, reset and back buttons, the control's panel and the question.
class ControlsCustomizationScene {
public:
    // Builds it into the scene being loaded; returns the canvas.
    static engine::GameObject& Build();
};

}  // namespace kestrel
