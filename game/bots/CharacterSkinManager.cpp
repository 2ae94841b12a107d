/*
 * At start, repaints the body parts of a T-side body and, unless it is the local player's, swaps
 * its head mesh; it runs once.
 */
#include "game/bots/CharacterSkinManager.h"

#include "engine/render/mesh/MeshRenderer.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

void CharacterSkinManager::Start() {
    CharacterBehaviour* body = GetPlayer();
    if (!body || !body->playerData || body->playerData->team != Team::T || !tMaterial) return;
    for (size_t i = 0; i < bodyRenderers.size(); ++i) {
        engine::MeshRenderer* renderer = bodyRenderers[i].Get();
        // An empty reference is skipped but still counts in the index, so the head stays index 0.
        if (!renderer) continue;
        if (i == 0 && tHead && !isPlayer) {
            renderer->SetMesh(tHead);
            // The current far-mesh switch point is passed back, so only the shape changes.
            renderer->SetFarMesh(tHeadFar, renderer->FarScreenFraction());
        }
        for (int slot : {0, 1, 2, 4}) {
            if (slot != 0 && isPlayer) continue;
            renderer->SetSharedMaterial(tMaterial, slot);
        }
    }
}

}  // namespace kestrel
