/*
 * Redraws the side-balance strip from the roster whenever it is asked to, with no state kept
 * between calls. An update empties both holders, then walks the player records and adds one mark
 * to the holder of the record's side.
 */
#include "game/hud/panels/TeamBalanceIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/draw/Image.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/match/PlayersManager.h"

namespace kestrel {

void TeamBalanceIndicator::UpdateTeamBalance() {
    // An update can arrive after the strip's objects are gone, so both holders are checked before
    // either is touched.
    if (!ctHolder || !tHolder) {
        engine::Log("(!) Team balance indicator already destroyed. Skipping.");
        return;
    }
    // Clearing comes before the roster lookup, so without a roster the strip is left empty instead
    // of showing old marks.
    Util::DestroyAllChilds(ctHolder.Get());
    Util::DestroyAllChilds(tHolder.Get());
    PlayersManager* roster = PlayersManager::Get();
    if (!roster) return;
    const auto& records = roster->GetPlayersData();
    engine::Log("update team balance: " + std::to_string(records.size()));
    for (const auto& record : records) {
        bool alive = !record->dead && !record->isLeftRoom;
        // A record on neither side gets no mark.
        if (record->team == Team::CT) AddMark(*ctHolder, Team::CT, alive);
        if (record->team == Team::T) AddMark(*tHolder, Team::T, alive);
    }
}

void TeamBalanceIndicator::AddMark(engine::Transform& holder, Team team, bool alive) {
    engine::GameObject* mark = engine::Instantiate(markTemplate, &holder);
    auto* image = mark ? mark->GetComponentInChildren<engine::Image>() : nullptr;
    if (!image) return;
    const auto& sprite =
        team == Team::CT ? (alive ? aliveCtSprite : deadCtSprite) : (alive ? aliveTSprite : deadTSprite);
    image->SetSprite(sprite);
    // Full-colour marks are drawn as they are; without them the mark is a tinted bar.
    if (sprite)
        image->SetColor(Colors::white);
    else
        image->SetColor(alive ? Colors::GetColorByTeam(team) : UiWidgets::kDeadMarkColor);
}

}  // namespace kestrel
