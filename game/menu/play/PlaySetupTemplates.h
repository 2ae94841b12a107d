#pragma once

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The screens between the main menu and a match: single or multiplayer, the side, the maps of
// both modes, the room lobby and the connection wait panel.
class PlaySetupTemplates {
public:
    static void AddChooseSingleOrMulti(engine::GameObject& canvas);
    static void AddChooseTeam(engine::GameObject& canvas);
    static void AddMaps(engine::GameObject& canvas);
    static void AddRoom(engine::GameObject& canvas);
    static void AddLoading(engine::GameObject& canvas);
};

}  // namespace kestrel
