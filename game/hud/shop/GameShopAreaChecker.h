#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Coroutine.h"
#include "game/catalogue/Map.h"
#include "game/combat/health/OnPlayer.h"
#include "game/foundation/listeners/IOnChatVisibleStateChanged.h"

namespace kestrel {

class GameShopButton;
class SpawnPoint;

// On the local player's body: shows the shop button while the body stands near a spawn point of
// its own team and the chat input is closed. Checks a few times a second, not every frame; the
// check ends for good once the button is gone (gun game, a new interface).
class GameShopAreaChecker : public OnPlayer, public IOnChatVisibleStateChanged {
public:
    // Without a loaded map; each map file names its own ("shopRadius").
    static constexpr float kDefaultShopRadius = 5;
    static constexpr float kMinCheckDelay = 0.3f;
    static constexpr float kMaxCheckDelay = 0.6f;
    static constexpr float kButtonFadeTime = 0.3f;

    float shopRadius = kDefaultShopRadius;
    engine::Ref<GameShopButton> shopBtn;
    std::vector<engine::Ref<SpawnPoint>> spawnPoints;
    bool isBtnVisible = false;
    bool chatVisible = false;

    // The loaded map's radius: the maps with tight spawn areas have the smaller one.
    static float LoadedMapShopRadius();

    void Start() override;
    void OnChatVisibleStateChanged(bool visible) override { chatVisible = visible; }

    // Within shopRadius (straight line) of at least one collected spawn point.
    bool IsInShopArea() const;

private:
    engine::Coroutine CheckLoop();
    void SetButtonVisible(bool visible);
};

}  // namespace kestrel
