/*
 * Marks a bot destination as near a bomb from its place in the object tree, and scatters bots
 * around it.
 */
#include "game/bots/PatrolPoint.h"

#include "engine/core/GameObject.h"
#include "engine/time/Random.h"
#include "game/match/BombPlaceManager.h"

namespace kestrel {

void PatrolPoint::Start() { nearBomb = GetComponentInParent<BombPlaceManager>(true) != nullptr; }

void PatrolPoint::OnRoundStart() { startGameCoped = false; }

engine::Vector3 PatrolPoint::GetGoPosition() const {
    // The two draws are independent, so the area is a square: with radius 1 a corner lies about
    // 1.41 away.
    float r1 = engine::Random::Range(-1.f, 1.f), r2 = engine::Random::Range(-1.f, 1.f);
    return GetTransform()->Position() + engine::Vector3(radius * r1, 0, radius * r2);
}

}  // namespace kestrel
