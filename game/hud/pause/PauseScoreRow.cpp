/*
 * Writes one player's record into the texts of a score row, shades the row by its position and
 * shows the stripe on the local player's line. Widgets that are not connected are skipped, so a
 * row may lack some of them.
 */
#include "game/hud/pause/PauseScoreRow.h"

#include <string>

#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

namespace {

void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void PauseScoreRow::Show(const PlayerData& record, int position, bool local) {
    if (engine::Image* mark = localMark.Get()) mark->SetEnabled(local);
    if (engine::Image* image = background.Get())
        image->SetColor(position % 2 == 0 ? engine::Color{0, 0, 0, 0.64f}
                                          : engine::Color{0.2f, 0.2f, 0.2f, 0.64f});
    Set(nickname, record.nickname);
    if (engine::Text* t = nickname.Get()) t->SetColor(Colors::GetColorByTeam(record.team));
    Set(kills, std::to_string(record.kills));
    Set(deaths, std::to_string(record.deaths));
    // The score is derived from kills alone: 7 kills give 140, whatever the deaths.
    Set(score, std::to_string(kPointsPerKill * record.kills));
}

}  // namespace kestrel
