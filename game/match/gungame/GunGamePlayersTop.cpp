/*
 * Rebuilds the gun-game standings from the roster. A panel joins a static list when constructed
 * and leaves it when destroyed; Find and Refresh walk that list and pass over panels that are dead
 * or disabled. UpdatePlayersTop then sorts the shared records in place and makes fresh rows from
 * them.
 */
#include "game/match/gungame/GunGamePlayersTop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/foundation/Util.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/PlayersManager.h"
#include "game/match/gungame/PlayerTopItem.h"

namespace kestrel {

using namespace engine;

GunGamePlayersTop::~GunGamePlayersTop() { std::erase(instances, this); }

GunGamePlayersTop* GunGamePlayersTop::Find() {
    for (GunGamePlayersTop* top : instances)
        if (top->IsAlive() && top->IsActiveAndEnabled()) return top;
    return nullptr;
}

void GunGamePlayersTop::Refresh() {
    for (GunGamePlayersTop* top : instances)
        if (top->IsAlive() && top->IsActiveAndEnabled()) top->UpdatePlayersTop();
}

void GunGamePlayersTop::UpdatePlayersTop() {
    if (!IsAlive()) return;
    PlayersManager* roster = PlayersManager::Get();
    // The old rows go even when there is no roster, which leaves an empty panel rather than stale
    // names.
    Util::DestroyAllChilds(GetTransform());
    if (!roster) return;
    // The roster itself is kept in standings order; the results read it that way too.
    auto& records = roster->GetPlayersData();
    // A stable sort keeps players of equal level in their previous order, so rows do not swap
    // places between refreshes.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->ggLevel > b->ggLevel; });
    bool sideHasLeader[3] = {false, false, false};
    for (const auto& record : records) {
        if (record->isLeftRoom) continue;
        GameObject* row = Instantiate(topItemPrefab, GetTransform());
        auto* item = row ? row->GetComponent<PlayerTopItem>() : nullptr;
        if (!item) {
            // The template is missing or wrong: one line from the resources, not one per row.
            if (row) Destroy(row);
            return;
        }
        // Records come highest level first, so the first one met on a side is its leader. Players
        // who left are skipped above and cannot take the mark. The clamp keeps the index inside
        // the three flags.
        int side = std::clamp(static_cast<int>(record->team), 0, 2);
        bool isLeader = !sideHasLeader[side];
        sideHasLeader[side] = true;
        item->Setup(*record, isLeader, record == GameResultsHolder::myPlayerData);
    }
}

}  // namespace kestrel
