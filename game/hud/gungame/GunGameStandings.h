#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// Registers the standings row template of the gun-game interface.
void RegisterGunGameStandings(engine::Resources& resources);
// The standings panel of the gun-game interface, placed under `uiRoot`.
void BuildGunGamePlayersTop(engine::GameObject& uiRoot);

}  // namespace kestrel
