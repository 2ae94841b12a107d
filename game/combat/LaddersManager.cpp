/*
 * Gathers the scene's ladders once at start, then merges their flags into one answer per physics
 * step.
 */
#include "game/combat/LaddersManager.h"

#include <algorithm>

namespace kestrel {

void LaddersManager::Start() {
    ladders.clear();
    for (Ladder* l : engine::FindObjectsOfType<Ladder>(true)) ladders.emplace_back(l);
}

void LaddersManager::FixedUpdate() {
    playerOnLadder = std::any_of(ladders.begin(), ladders.end(), [](const engine::Ref<Ladder>& l) { return l && l->hasPlayer; });
}

}  // namespace kestrel
