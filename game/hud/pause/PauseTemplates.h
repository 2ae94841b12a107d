#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The pause overlay (UiSpawner::kPauseUi) and its score row; registering also binds the desktop
// keys of the interface (shop, pick-up, pause) to the running game's input.
class PauseTemplates {
public:
    static void BuildPause(engine::GameObject& root);
    static void BuildScoreRow(engine::GameObject& root);
    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
