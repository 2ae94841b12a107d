#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The standings panel hangs from the top-left corner: its margin and width in canvas units.
inline constexpr float kGunGameStandingsMargin = 6;
inline constexpr float kGunGameStandingsWidth = 132;

// Registers the standings row template of the gun-game interface.
void RegisterGunGameStandings(engine::Resources& resources);
// The standings panel of the gun-game interface, placed under `uiRoot`.
void BuildGunGamePlayersTop(engine::GameObject& uiRoot);

}  // namespace kestrel
