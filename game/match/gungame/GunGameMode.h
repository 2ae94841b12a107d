#pragma once

namespace kestrel::engine {
class Engine;
class GameObject;
}  // namespace kestrel::engine

namespace kestrel {

// Registers the offline weapon-ladder rules and the standings row template.
void RegisterGunGameMode(engine::Engine& engine);
// The standings panel of the gun-game interface, placed under `uiRoot`.
void BuildGunGamePlayersTop(engine::GameObject& uiRoot);

}  // namespace kestrel
