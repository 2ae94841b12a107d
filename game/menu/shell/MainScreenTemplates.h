#pragma once

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The main screen and what lies over it: the backdrop's tap catcher, the player card, wallet,
// news cards and bottom bar, the dimming panel, the nickname editor and the policy dialog.
class MainScreenTemplates {
public:
    static void AddTapDetector(engine::GameObject& canvas);
    static void AddMainLayout(engine::GameObject& canvas);
    static void AddBottomBar(engine::GameObject& canvas);
    static void AddBlackBack(engine::GameObject& canvas);
    static void AddNicknameSetup(engine::GameObject& canvas);
    static void AddPolicy(engine::GameObject& canvas);
};

}  // namespace kestrel
