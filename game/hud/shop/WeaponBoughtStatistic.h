#pragma once

#include <functional>
#include <string>

#include "game/foundation/GameContext.h"

namespace kestrel {

// Where the shop reports a bought gun for the per-weapon "WeaponBought" statistic. The
// statistics store is not part of the game yet; it installs its recorder when it arrives. Until
// then a purchase is counted nowhere.
struct WeaponBoughtStatistic {
    using Recorder = std::function<void(const std::string& weaponId)>;

    static void Install(Recorder recorder) { Installed().record = std::move(recorder); }
    static void Add(const std::string& weaponId) {
        if (const Recorder& record = Installed().record) record(weaponId);
    }

private:
    struct Slot {
        Recorder record;
    };
    static Slot& Installed() { return GameContext::Get().Part<Slot>(); }
};

}  // namespace kestrel
