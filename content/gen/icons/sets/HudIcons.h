#pragma once

namespace kestrel::content {

class IconLibrary;

// Pictures of the match HUD: bomb, plant and defuse, headshot, coin, health and armour (white), and
// the crosshair (white in a dark rim).
class HudIcons {
public:
    static void AddTo(IconLibrary& library);
};

}  // namespace kestrel::content
