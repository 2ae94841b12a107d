#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace kestrel {

// The game running in an engine. Everything one running game keeps beyond a single object
// (what the menus chose, the results of the last match, the settings read from the store, the
// registered singletons and views, the rules' factories) is a part: a plain struct declared by
// the layer that owns it, made on first use with its defaults and kept in the engine's
// per-world state until the engine ends. So a fresh engine is a fresh game, and two engines in
// one process are two independent games.
class GameContext {
public:
    explicit GameContext(engine::Engine& engine) : engine(&engine) {}

    // The game of the engine current on this thread.
    static GameContext Get() { return GameContext(engine::Engine::Get()); }
    static GameContext Of(engine::Engine& engine) { return GameContext(engine); }

    // The part of type T, default-constructed on first use.
    template <class T>
    T& Part() const {
        return engine->State<T>();
    }

private:
    engine::Engine* engine;
};

// A part holding the one instance of T that this game has found or registered (a singleton, the
// cached result of a search); it reads as none once that instance is destroyed.
template <class T>
struct InstanceSlot {
    engine::Ref<T> instance;
};

}  // namespace kestrel
