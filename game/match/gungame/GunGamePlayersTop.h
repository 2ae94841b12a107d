#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace kestrel {

// The standings panel of the gun-game interface: one row per participant still in the match,
// highest level first.
class GunGamePlayersTop : public engine::Behaviour {
public:
    static constexpr const char* kRowTemplate = "ui/playerTopItem";

    std::string topItemPrefab = kRowTemplate;

    GunGamePlayersTop() { instances.push_back(this); }
    ~GunGamePlayersTop() override;

    // The panel in the loaded scenes, or none.
    static GunGamePlayersTop* Find();
    // UpdatePlayersTop() on every panel shown (normally one; none between interfaces).
    static void Refresh();

    // Sorts the roster itself by level, highest first, and rebuilds the rows from it.
    void UpdatePlayersTop();

private:
    // Every kill refreshes the standings: the panels are known without a search of the scene.
    static inline std::vector<GunGamePlayersTop*> instances;
};

}  // namespace kestrel
