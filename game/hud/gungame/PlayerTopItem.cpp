/*
 * Fills one standings row from a player record. Rows are reused between refreshes, so Setup
 * overwrites each part that is bound.
 */
#include "game/hud/gungame/PlayerTopItem.h"

#include <string>

#include "game/catalogue/Colors.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Util.h"

namespace kestrel {

namespace {

// Applies only to the plain team colour; a row with its picture is tinted white at full strength.
constexpr float kPlainBackAlpha = 0.55f;

}  // namespace

void PlayerTopItem::Setup(const PlayerData& record, bool isLeader, bool isLocalPlayer) {
    if (engine::Image* back = playerTeamBack.Get()) {
        // Any team other than T takes the blue side.
        const auto& picture = record.team == Team::T ? redTeamBack : blueTeamBack;
        back->SetSprite(picture);
        // Without its picture the row still reads as its side.
        back->SetColor(picture ? Colors::white
                               : Util::ApplyAlpha(Colors::GetColorByTeam(record.team), kPlainBackAlpha));
    }
    if (engine::Text* text = level.Get()) text->SetText(std::to_string(record.ggLevel));
    if (engine::Text* text = nickname.Get()) text->SetText(record.nickname);
    // Both marks are also switched off here, since a reused row may have belonged to another
    // player.
    if (engine::GameObject* mark = topPlayerMark.Get()) mark->SetActive(isLeader);
    if (engine::GameObject* mark = playerMark.Get()) mark->SetActive(isLocalPlayer);
}

}  // namespace kestrel
