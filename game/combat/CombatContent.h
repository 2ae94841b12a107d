#pragma once

#include <string>

#include "engine/core/Math.h"

namespace kestrel::engine {
class Engine;
class GameObject;
}  // namespace kestrel::engine

namespace kestrel {

// Registers what the local player's body needs: the animation content, the weapon records
// ("weapons/info/<id>"), the weapon templates, the shot effects and "player_new".
void RegisterCombatContent(engine::Engine& engine, const std::string& contentDir);

// Puts the local player into the active scene at a spawn point, with a fresh record of the
// player's side, and makes it PlayerHolder's player. Until the roster does it, map scenes call
// this themselves. None when "player_new" is not registered.
engine::GameObject* SpawnLocalPlayer(const engine::Vector3& position, float yaw);

}  // namespace kestrel
