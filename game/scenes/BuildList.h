#pragma once

namespace kestrel::engine {
class Engine;
class Scene;
}  // namespace kestrel::engine

namespace kestrel {

enum class Map : int;

// Every scene of the game by build index. Slots 10 and 13 hold no scene: loading them logs and
// loads the menu. Every scene carries the loading overlay and an XP table holder.
class BuildList {
public:
    // Registers the game's content (templates, rank assets) and every scene.
    static void Register(engine::Engine& engine);

private:
    // The offline classic match: the body, grenade and interface templates, the roster and rules.
    static void RegisterOfflineMatch(engine::Engine& engine);
    static void BuildMenu(engine::Scene& scene);
    static void BuildMenuScene(engine::Scene& scene, Map map);
    static void BuildMapScene(engine::Scene& scene, Map map);
    static void AddCommonObjects();
};

}  // namespace kestrel
