#pragma once

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

// The templates the menu's lists are filled from: a map item and a room slot.
class MenuTemplates {
public:
    static constexpr float kMapItemWidth = 120;
    static constexpr float kMapItemHeight = 96;

    // Registers them once per engine.
    static void Register(engine::Resources& resources);
};

}  // namespace kestrel
