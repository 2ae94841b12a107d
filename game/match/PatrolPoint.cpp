/*
 * Tells bots where to go for this point and whether a body stands on it. Start derives nearBomb
 * from the parents and, in offline classic matches, starts a loop that refreshes coped. In other
 * matches that loop does not run, and IsAnyBodyOnPoint gives a direct answer.
 */
#include "game/match/PatrolPoint.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/time/Random.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/GameInfo.h"
#include "game/match/PlayersManager.h"
#include "game/match/bomb/BombPlaceManager.h"

namespace kestrel {

void PatrolPoint::Start() {
    nearBomb = GetComponentInParent<BombPlaceManager>(true) != nullptr;
    // Only the offline classic bots care who stands where (guard points around a planted bomb).
    if (GameInfo::Get().gameMode == GameMode::Classic && !GameInfo::Get().isMp)
        engine::StartCoroutine(this, OccupancyLoop());
}

void PatrolPoint::OnRoundStart() {
    startGameCoped = false;
}

engine::Vector3 PatrolPoint::GetGoPosition() const {
    // The axes vary independently, so the area is a square: with radius 1 a corner lies about 1.41
    // from the centre.
    float r1 = engine::Random::Range(-1.f, 1.f), r2 = engine::Random::Range(-1.f, 1.f);
    return GetTransform()->Position() + engine::Vector3(radius * r1, 0, radius * r2);
}

bool PatrolPoint::IsAnyBodyOnPoint() const {
    PlayersManager* roster = PlayersManager::Get();
    if (!roster) return false;
    engine::Vector3 here = GetTransform()->Position();
    return roster->FindCharacter([&here](const CharacterBehaviour& body) {
        return glm::distance(body.GetTransform()->Position(), here) < kCopedDistance;
    }) != nullptr;
}

engine::Coroutine PatrolPoint::OccupancyLoop() {
    while (true) {
        // The random wait spreads the roster scans of the points over different frames; coped can
        // therefore be about 0.4 s old.
        co_await engine::WaitForSeconds{engine::Random::Range(0.25f, 0.4f)};
        coped = IsAnyBodyOnPoint();
    }
}

}  // namespace kestrel
