#pragma once

#include "game/results/seams/RewardSprayGrant.h"

namespace kestrel::engine {
class Engine;
}

namespace kestrel {

// The new-rank panel's sprays, drawn from the catalogue into the owned stock.
class StoredSprayRewards : public RewardSprayGrant {
public:
    std::shared_ptr<engine::Texture> GrantSpray(int32_t priceBelow, int32_t gPriceBelow) override;
    static void InstallFor(engine::Engine& engine);
};

}  // namespace kestrel
