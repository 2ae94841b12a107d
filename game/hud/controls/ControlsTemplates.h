#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The two control sets: the movement stick as a plain round stick (the default, "non-button") or
// as a square pad. Both carry every touch control; the ones a mode has no use for remove themselves.
inline constexpr const char* kControlsWithoutButtons = "ui/controls/nonButtonJoysticks";
inline constexpr const char* kControlsWithButtons = "ui/controls/buttonJoysticks";

// The on-screen controls of the game interface (the set the player chose), placed under `uiRoot`.
void BuildTouchControls(engine::GameObject& uiRoot);
// Registers both sets and makes the on-screen controls what the local player's controller polls.
void RegisterControlsTemplates(engine::Resources& resources);

}  // namespace kestrel
