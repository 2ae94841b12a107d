#pragma once

#include <memory>

#include "game/services/ads/IAdsService.h"

namespace kestrel {

// The ad service of this game, if it shows ads at all (`--no-ads` and headless runs install none,
// and then every ad is skipped at once).
class AdsService {
public:
    static void Install(std::shared_ptr<IAdsService> service);
    static IAdsService* Find();
};

}  // namespace kestrel
