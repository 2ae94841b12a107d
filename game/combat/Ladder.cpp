/*
 * Tests on each physics step whether the tracked body lies between the two corners of a ladder's
 * box.
 */
#include "game/combat/Ladder.h"

#include "engine/core/Transform.h"
#include "game/combat/LaddersManager.h"
#include "game/foundation/Util.h"

namespace kestrel {

// The offset is added without the ladder's rotation, so the box stays aligned to the world axes.
engine::Vector3 Ladder::GetLadderPos1() const { return GetTransform()->Position() + pos1; }
engine::Vector3 Ladder::GetLadderPos2() const { return GetTransform()->Position() + pos2; }

void Ladder::FixedUpdate() {
    LaddersManager* manager = LaddersManager::get();
    if (!manager || !manager->player) return;
    engine::Vector3 body = manager->player->GetTransform()->Position();
    hasPlayer = Util::IsGreater(body, GetLadderPos1()) && Util::IsLesser(body, GetLadderPos2());
}

}  // namespace kestrel
