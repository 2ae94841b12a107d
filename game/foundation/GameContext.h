#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class Engine;
}

namespace kestrel {

// Everything one running game keeps beyond a single object: what the menus chose, the results
// of the last match, the settings read from the store, the registered singletons and views, the
// rules' factories. Each layer declares its own parts as plain structs; a part is made on first
// use and lives as long as the engine that owns the context, so a fresh engine is a fresh game
// and two engines in one process are two independent games.
class GameContext final : public engine::EngineService {
public:
    // The context of the engine current on this thread, made on first use.
    static GameContext& Get();
    static GameContext& Of(engine::Engine& engine);

    // The part of type T (default-constructed on first use).
    template <class T>
    T& Part() {
        const size_t id = PartId<T>();
        if (id >= parts.size()) parts.resize(id + 1);
        auto& slot = parts[id];
        if (!slot) slot = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*slot).value;
    }

    // Ends the context before the engine frees its objects: parts may hold components.
    ~GameContext() override;

private:
    struct PartBase {
        virtual ~PartBase() = default;
    };
    template <class T>
    struct Holder final : PartBase {
        T value{};
    };

    // Part ids are handed out once per part type for the whole program; they index `parts`.
    static size_t NextPartId();
    template <class T>
    static size_t PartId() {
        static const size_t id = NextPartId();
        return id;
    }

    std::vector<std::unique_ptr<PartBase>> parts;
};

// A part holding the one instance of T that this game has found or registered (a singleton, the
// cached result of a search); it reads as none once that instance is destroyed.
template <class T>
struct InstanceSlot {
    engine::Ref<T> instance;
};

}  // namespace kestrel
