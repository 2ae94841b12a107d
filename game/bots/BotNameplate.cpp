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
    if (plate->GetText() != body->playerData->nickname) plate->SetText(body->playerData->nickname);
}

}  // namespace kestrel
