#pragma once

namespace kestrel::engine {
class GameObject;
class Scene;
}  // namespace kestrel::engine

namespace kestrel {

// Builds the menu scene over its backdrop: the start-up objects, the music player, the backdrop
// camera's flight and the canvas with every screen of the shell, the play setup, the room and
// the settings.
class MenuScene {
public:
    static void Build(engine::Scene& scene);
    static engine::GameObject& BuildCanvas();
};

}  // namespace kestrel
