#pragma once

namespace kestrel::engine {
class Engine;
}  // namespace kestrel::engine

namespace kestrel {

// Registers the offline weapon-ladder rules.
void RegisterGunGameMode(engine::Engine& engine);

}  // namespace kestrel
