#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The two top bars (each a full-screen layer: its pieces sit on the screen's edges) and the mark
// of the side-balance strip.
class TopBarTemplates {
public:
    static void Register(engine::Resources& resources);

    static void BuildClassicTopBar(engine::GameObject& root);
    static void BuildGunGameTopBar(engine::GameObject& root);
    static void BuildTeamBalanceMark(engine::GameObject& root);
};

}  // namespace kestrel
