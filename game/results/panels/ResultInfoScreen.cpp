/*
 * Fills the scoreboard as the panel comes in and leads out of the results scene. OnShown writes
 * the round wins, adds the rows of each side through AddRow and then forces the layout to settle.
 * Close and OnShopClick each load another scene and share the leaving flag, so only the first of
 * them takes effect.
 */
#include "game/results/panels/ResultInfoScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/PlayerData.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/LoadingManager.h"
#include "game/results/panels/PlayerScoreRowObj.h"
#include "game/services/Analytics.h"
#include "game/services/review/AppReviewPopupManager.h"
#include "game/services/share/ShareSheet.h"

namespace kestrel {

void ResultInfoScreen::OnShown() {
    ShowRateBanner();
    // The flag is read only as the panel comes in, so OnNewRank has to set it before that.
    if (shopNewSpraysPin) shopNewSpraysPin->SetActive(showShopPin);
    const GameResultsHolder& results = GameResultsHolder::Get();
    if (ctWinCountText) ctWinCountText->SetText(std::to_string(results.blueWinsCount));
    if (tWinCountText) tWinCountText->SetText(std::to_string(results.redWinsCount));
    // Each side numbers its own rows, so the shading starts with the lighter tone on both. Records
    // in the order CT, T, CT get index 0 and 1 on the CT side and 0 on the T side.
    int ctIndex = 0, tIndex = 0;
    for (const auto& record : results.playersDatas)
        if (record && record->team == Team::CT) AddRow(ctHolder.Get(), record, ctIndex++);
    for (const auto& record : results.playersDatas)
        if (record && record->team == Team::T) AddRow(tHolder.Get(), record, tIndex++);
    // The holders are rebuilt before their parent, because the parent's layout depends on the
    // sizes they end up with. Only one parent is kept, the last one found, which covers both sides
    // when they share it.
    engine::RectTransform* common = nullptr;
    for (engine::Transform* holder : {ctHolder.Get(), tHolder.Get()}) {
        if (!holder) continue;
        if (auto* rect = holder->GetGameObject()->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        if (engine::Transform* parent = holder->Parent())
            common = parent->GetGameObject()->GetComponent<engine::RectTransform>();
    }
    if (common) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(common);
}

// Rows are appended and old ones are not cleared, so this relies on SetVisible ignoring a repeated
// announcement. The player's own row is found by comparing shared pointers: myPlayerData has to be
// the very object in the list, as a copy with equal values would not match.
void ResultInfoScreen::AddRow(engine::Transform* holder, const std::shared_ptr<PlayerData>& record,
                              int index) {
    if (!holder || rowTemplate.empty()) return;
    engine::GameObject* go = engine::Instantiate(rowTemplate, holder);
    auto* row = go ? go->GetComponent<PlayerScoreRowObj>() : nullptr;
    if (!row) return;
    row->Setup(*record, index);
    // The player finds their own line at a glance.
    if (record == GameResultsHolder::Get().myPlayerData && row->nickname)
        row->nickname->SetColor(Colors::yellow);
}

void ResultInfoScreen::Close() {
    LoadingManager* loading = LoadingManager::get();
    if (leaving || !loading) return;
    // Set only once a LoadingManager was found, so a tap that came too early can be repeated.
    leaving = true;
    Analytics::LogResultsContinue();
    loading->LoadScene(Map::Menu);
}

void ResultInfoScreen::OnShopClick() {
    LoadingManager* loading = LoadingManager::get();
    if (leaving || !loading) return;
    leaving = true;
    Analytics::LogResultsShop();
    loading->LoadScene(Map::ShopMenu);
}

void ResultInfoScreen::OnShareClick() {
    ShareSheet::Share(ShareSheet::kImageName, ShareSheet::kResultsText);
    Analytics::LogResultsShare();
}

void ResultInfoScreen::ShowRateBanner() {
    if (!AppReviewPopupManager::IsAppReviewShown()) AppReviewPopupManager::ShowReview();
}

}  // namespace kestrel
