#pragma once

namespace kestrel::content {

class IconLibrary;

// White pictures of the match HUD: bomb, plant and defuse, headshot, coin, health and armour.
class HudIcons {
public:
    static void AddTo(IconLibrary& library);
};

}  // namespace kestrel::content
