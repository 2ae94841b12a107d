#include "game/foundation/GameContext.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace kestrel {

GameContext& GameContext::Get() {
    return Of(engine::Engine::Get());
}

GameContext& GameContext::Of(engine::Engine& engine) {
    if (auto* context = engine.GetService<GameContext>()) return *context;
    return *engine.AddService(std::make_unique<GameContext>());
}

GameContext::~GameContext() {
    // Later parts may refer to earlier ones (a registry to its factories): end them in reverse.
    while (!parts.empty()) parts.pop_back();
}

size_t GameContext::NextPartId() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace kestrel
