#include "game/bots/CharacterSkinManager.h"

#include "engine/render/MeshRenderer.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/match/PlayerData.h"

namespace kestrel {

void CharacterSkinManager::Start() {
    CharacterBehaviour* body = GetPlayer();
    engine::MeshRenderer* renderer = bodyRenderer.Get();
    if (!body || !body->playerData || body->playerData->team != Team::T || !renderer || !tMaterial) return;
    for (int slot : {0, 1, 2, 4}) {
        if (slot != 0 && isPlayer) continue;
        renderer->SetSharedMaterial(tMaterial, slot);
    }
}

}  // namespace kestrel
