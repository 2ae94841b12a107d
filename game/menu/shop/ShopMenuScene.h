#pragma once

namespace kestrel {

// The shop menu scene: the main panel with its three sections and the cases panel.
class ShopMenuScene {
public:
    static void Build();
};

}  // namespace kestrel
