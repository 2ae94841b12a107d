#pragma once

#include <string>

#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// The kill-streak banners. Nothing in the match shows them yet; OnKill and Reset are the hooks
// a streak counter would use.
class CombosManager : public SceneSingleton<CombosManager> {
public:
    std::string doubleKillPrefab = "ui/combos/doubleKill";
    std::string tripleKillPrefab = "ui/combos/tripleKill";
    std::string megaKillPrefab = "ui/combos/megaKill";
    std::string ultraKillPrefab = "ui/combos/ultraKill";

    void SpawnDoubleKill() { SpawnBanner(doubleKillPrefab); }
    void SpawnTripleKill() { SpawnBanner(tripleKillPrefab); }
    void SpawnMegaKill() { SpawnBanner(megaKillPrefab); }
    void SpawnUltraKill() { SpawnBanner(ultraKillPrefab); }
    void OnKill() {}
    void Reset() {}

private:
    void SpawnBanner(const std::string& path);
};

}  // namespace kestrel
