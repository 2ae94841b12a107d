/*
 * Decides once, at start, whether a body's name label shows, then keeps its text and visibility in
 * step with the shared player data after each frame's updates.
 */
#include "game/bots/BotNameplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/WorldLabel.h"
#include "game/catalogue/Colors.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

void BotNameplate::Start() {
    engine::WorldLabel* plate = label.Get();
    if (!plate) return;
    CharacterBehaviour* body = GetPlayer();
    const PlayerData* data = body ? body->playerData.get() : nullptr;
    // Settled here for good: LateUpdate reads this result and does not compare the teams again.
    shown = data && !isPlayer && data->team == GameInfo::Get().playerTeam;
    plate->SetEnabled(shown);
    if (!shown) return;
    plate->SetText(data->nickname);
    plate->SetColor(Colors::GetColorByTeam(data->team));
    plate->SetBold(true);
}

void BotNameplate::LateUpdate() {
    engine::WorldLabel* plate = label.Get();
    CharacterBehaviour* body = GetPlayer();
    if (!shown || !plate || !body || !body->playerData) return;
    const PlayerData& data = *body->playerData;
    // Equal values mean the label is out of step, such as enabled (true) over a dead body (true),
    // so it is switched only on a change.
    if (plate->Enabled() == data.dead) plate->SetEnabled(!data.dead);  // no name over a fallen body
    if (plate->GetText() != data.nickname) plate->SetText(data.nickname);
}

}  // namespace kestrel
