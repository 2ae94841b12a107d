/*
 * Shows and hides the score page and fills its table. Showing rebuilds the whole table from the
 * roster before the fade begins; hiding fades first and switches the content off afterwards. The
 * page is thus a snapshot taken when it opens, not a live view.
 */
#include "game/hud/pause/PausePlayersList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/hud/pause/PauseScoreRow.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/PlayersManager.h"

namespace kestrel {

void PausePlayersList::SetVisible(bool visible) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Util::SetClickable(group, visible);
    // Stops a fade still under way. Otherwise a hide that finishes late could switch off the
    // content just shown again.
    engine::Tweens::Kill(group);
    if (visible) {
        Rebuild();
        engine::UiTweens::Fade(group, 1, kFadeTime);
        return;
    }
    // The callback holds its own Ref, so it stays valid if this page is destroyed during the fade.
    engine::Ref<engine::GameObject> content = listLayout;
    engine::UiTweens::Fade(group, 0, kFadeTime).OnComplete([content] {
        if (content) content->SetActive(false);
    });
}

void PausePlayersList::Rebuild() {
    if (engine::GameObject* content = listLayout.Get()) content->SetActive(true);
    engine::Transform* rows = list.Get();
    if (rows) Util::DestroyAllChilds(rows);
    const GameResultsHolder& results = GameResultsHolder::Get();
    // The win counts are written before the roster check, so they are refreshed even when there
    // are no rows to build.
    if (engine::Text* ct = ctScore.Get()) Util::SetTextWithUpdate(ct, std::to_string(results.blueWinsCount));
    if (engine::Text* t = tScore.Get()) Util::SetTextWithUpdate(t, std::to_string(results.redWinsCount));
    PlayersManager* roster = PlayersManager::Get();
    if (!roster || !rows) return;
    auto& records = roster->GetPlayersData();
    // This sorts the roster's own list in place, not a copy, so other readers see the new order
    // too. Equal kills keep their order: A 3, B 5, C 3 becomes B, A, C.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->kills > b->kills; });
    const Character* player = PlayerHolder::Get().player.Get();
    const PlayerData* mine = player && player->playerData ? player->playerData.get() : nullptr;
    int position = 0;
    for (const auto& record : records) {
        // The local line is found by the identity of the record, not by name. Online, with no body
        // to take the record from, no line is marked.
        engine::GameObject* row = engine::Instantiate(rowTemplate, rows);
        // Offline the local player is actor 0 even while its body is gone.
        const bool local = mine ? record.get() == mine : !GameInfo::Get().isMp && record->actorId == 0;
        if (auto* line = row ? row->GetComponent<PauseScoreRow>() : nullptr)
            line->Show(*record, position, local);
        ++position;
    }
}

}  // namespace kestrel
