#pragma once

#include "game/foundation/UiPanel.h"

namespace kestrel {

// The button that opens the in-match shop. It starts hidden; the local body's area check shows it
// near the own team's spawn points. Gun game has no shop, so there it removes itself.
class GameShopButton : public UiPanel {
public:
    void Start() override;
    void OpenShop();
};

}  // namespace kestrel
