#pragma once

#include <cstdint>
#include <memory>

#include "game/foundation/GameContext.h"

namespace kestrel::engine {
class Texture;
}

namespace kestrel {

// Where the new-rank panel gets its three sprays: the spray collection installs the one grant.
// With none installed the panel shows its frames empty and grants nothing.
class RewardSprayGrant {
public:
    virtual ~RewardSprayGrant() = default;

    // Adds to the owned collection one spray drawn at random from those with `price` below
    // `priceBelow` and `gPrice` below `gPriceBelow` (the same spray may come more than once), and
    // returns its picture.
    virtual std::shared_ptr<engine::Texture> GrantSpray(int32_t priceBelow, int32_t gPriceBelow) = 0;

    static void Install(RewardSprayGrant* grant) { Slot().installed = grant; }
    static RewardSprayGrant* Installed() { return Slot().installed; }

private:
    struct Holder {
        RewardSprayGrant* installed = nullptr;
    };
    static Holder& Slot() { return GameContext::Get().Part<Holder>(); }
};

}  // namespace kestrel
