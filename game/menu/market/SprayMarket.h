#pragma once

namespace kestrel {

class SprayInfo;

// Trading sprays with the wallet.
class SprayMarket {
public:
    // Takes the spray's price (g-coins for a g-coin spray, coins for a coin spray) and adds one
    // copy to the stock. False, with the wallet and stock unchanged, when the wallet is too small.
    static bool Buy(const SprayInfo& spray);
    // Takes one copy from the stock and pays its sell price in g-coins. False, with nothing
    // changed, when the spray is not owned.
    static bool Sell(const SprayInfo& spray);
};

}  // namespace kestrel
