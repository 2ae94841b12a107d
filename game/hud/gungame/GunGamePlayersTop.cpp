#include "game/hud/gungame/GunGamePlayersTop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/hud/gungame/PlayerTopItem.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/PlayersManager.h"

namespace kestrel {

using namespace engine;

namespace {

bool Shown(GunGamePlayersTop& top) {
    return top.IsActiveAndEnabled();
}

}  // namespace

GunGamePlayersTop* GunGamePlayersTop::Find() {
    auto shown = [](IGunGameStandingsView& view) {
        auto* top = dynamic_cast<GunGamePlayersTop*>(&view);
        return top && Shown(*top);
    };
    return dynamic_cast<GunGamePlayersTop*>(IGunGameStandingsView::Find(shown));
}

void GunGamePlayersTop::RefreshStandings() {
    if (Shown(*this)) UpdatePlayersTop();
}

std::vector<PlayerTopItem*> GunGamePlayersTop::TakeRows() {
    std::vector<PlayerTopItem*> rows;
    for (Transform* child : std::vector<Transform*>(GetTransform()->Children())) {
        GameObject* go = child->GetGameObject();
        if (!go->IsAlive()) continue;
        if (auto* row = go->GetComponent<PlayerTopItem>())
            rows.push_back(row);
        else
            Destroy(go);
    }
    return rows;
}

PlayerTopItem* GunGamePlayersTop::AddRow() {
    GameObject* row = Instantiate(topItemPrefab, GetTransform());
    auto* item = row ? row->GetComponent<PlayerTopItem>() : nullptr;
    // The template is missing or wrong: one line from the resources, not one per row.
    if (!item && row) Destroy(row);
    return item;
}

void GunGamePlayersTop::UpdatePlayersTop() {
    if (!IsAlive()) return;
    // Every kill refreshes the standings, so the rows of the last refresh are filled again
    // rather than built anew from the template.
    std::vector<PlayerTopItem*> rows = TakeRows();
    size_t used = 0;
    if (PlayersManager* roster = PlayersManager::Get()) {
        // The roster itself is kept in standings order; the results read it that way too.
        auto& records = roster->GetPlayersData();
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& a, const auto& b) { return a->ggLevel > b->ggLevel; });
        bool sideHasLeader[3] = {false, false, false};
        for (const auto& record : records) {
            if (record->isLeftRoom) continue;
            PlayerTopItem* item = used < rows.size() ? rows[used] : AddRow();
            if (!item) break;
            ++used;
            int side = std::clamp(static_cast<int>(record->team), 0, 2);
            bool isLeader = !sideHasLeader[side];
            sideHasLeader[side] = true;
            item->Setup(*record, isLeader, record == GameResultsHolder::Get().myPlayerData);
        }
    }
    for (size_t i = used; i < rows.size(); ++i) Destroy(rows[i]->GetGameObject());
}

}  // namespace kestrel
