#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The pause overlay (UiSpawner::kPauseUi), its score row, and the desktop keys on the local body.
class PauseTemplates {
public:
    static void BuildPause(engine::GameObject& root);
    static void BuildScoreRow(engine::GameObject& root);
    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
