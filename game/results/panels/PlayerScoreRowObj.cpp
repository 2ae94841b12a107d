/*
 * Fills one scoreboard row from a player's record; ResultInfoScreen calls Setup right after
 * creating the row and may recolour the nickname afterwards.
 */
#include "game/results/panels/PlayerScoreRowObj.h"

#include <string>

#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/PlayerData.h"
#include "game/progression/RankManager.h"
#include "game/progression/RankUiManager.h"

namespace kestrel {

void PlayerScoreRowObj::Setup(const PlayerData& playerData, int index) {
    // The index counts from 0 within one side, so the first row gets the lighter 0.25 and the
    // second 0.64.
    if (back) back->SetColor({0, 0, 0, index % 2 == 1 ? kOddAlpha : kEvenAlpha});
    if (nickname) nickname->SetText(playerData.nickname);
    if (kills) kills->SetText(std::to_string(playerData.kills));
    if (deaths) deaths->SetText(std::to_string(playerData.deaths));
    if (score) score->SetText(std::to_string(playerData.CalculateScore()));
    if (rank) {
        rank->SetSprite(RankUiManager::GetRankSprite(RankManager::GetRankImageIndex(playerData.rankNumber)));
        rank->SetColor(RankManager::GetCurrentRankColor(playerData.rankNumber));
    }
}

}  // namespace kestrel
