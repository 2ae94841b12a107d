/*
 * Awake finds the Text among its children; Start and UpdateCoinsText write the player's coins into
 * it, and leave it alone while the label or the player's record is missing.
 */
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel::engine {
class Text;
}

namespace kestrel {

// The local player's match money, "$" and the amount.
class CoinsTextManager : public SceneSingleton<CoinsTextManager>, public ICoinsView {
public:
    engine::Ref<engine::Text> coinsText;

    static std::string CoinsText(int coins) { return "$" + std::to_string(coins); }

    void Awake() override;
    void Start() override;
    void UpdateCoinsText() override;
};

}  // namespace kestrel
