#pragma once

namespace kestrel::engine {
class GameObject;
class Resources;
}  // namespace kestrel::engine

namespace kestrel {

// The four interface sets of a match: the classic and gun-game game interfaces, the board between
// classic rounds and the spectator screen.
class InterfaceTemplates {
public:
    static void Register(engine::Resources& resources);

    static void BuildNormalUi(engine::GameObject& root);
    static void BuildGunGameUi(engine::GameObject& root);
    static void BuildRoundEndsUi(engine::GameObject& root);
    static void BuildSpectatorUi(engine::GameObject& root);
};

}  // namespace kestrel
