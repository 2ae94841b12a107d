#pragma once

namespace kestrel {

// The spray market scene: the market list and the owned list beside it.
class MarketScene {
public:
    static void Build();
};

}  // namespace kestrel
