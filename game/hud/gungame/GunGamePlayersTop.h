#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel {

class PlayerTopItem;

// The standings panel of the gun-game interface: one row per participant still in the match,
// highest level first.
class GunGamePlayersTop : public engine::Behaviour, public IGunGameStandingsView {
public:
    static constexpr const char* kRowTemplate = "ui/playerTopItem";

    std::string topItemPrefab = kRowTemplate;

    // The panel in the loaded scenes, or none.
    static GunGamePlayersTop* Find();
    // UpdatePlayersTop() while shown (normally one panel; none between interfaces).
    void RefreshStandings() override;

    // Sorts the roster itself by level, highest first, and shows it in the rows.
    void UpdatePlayersTop();

private:
    // The rows of the last refresh; children that are not rows are removed.
    std::vector<PlayerTopItem*> TakeRows();
    // A new row at the bottom, or none (the template is missing or wrong).
    PlayerTopItem* AddRow();
};

}  // namespace kestrel
