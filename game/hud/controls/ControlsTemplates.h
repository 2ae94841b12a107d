#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The on-screen controls of the game interface (both control sets), placed under `uiRoot`.
void BuildTouchControls(engine::GameObject& uiRoot);
void RegisterControlsTemplates(engine::Resources& resources);

}  // namespace kestrel
