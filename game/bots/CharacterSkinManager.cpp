#include "game/bots/CharacterSkinManager.h"

#include "engine/render/mesh/MeshRenderer.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

void CharacterSkinManager::Start() {
    CharacterBehaviour* body = GetPlayer();
    if (!body || !body->playerData || body->playerData->team != Team::T || !tMaterial) return;
    for (const auto& part : bodyRenderers) {
        engine::MeshRenderer* renderer = part.Get();
        if (!renderer) continue;
        for (int slot : {0, 1, 2, 4}) {
            if (slot != 0 && isPlayer) continue;
            renderer->SetSharedMaterial(tMaterial, slot);
        }
    }
}

}  // namespace kestrel
