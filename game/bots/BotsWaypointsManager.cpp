#include "game/bots/BotsWaypointsManager.h"

#include "engine/core/GameObject.h"

namespace kestrel {

void BotsWaypointsManager::Awake() {
    SceneSingleton<BotsWaypointsManager>::Awake();
    if (!IsAlive()) return;
    patrolPoints.clear();
    for (PatrolPoint* p : GetComponentsInChildren<PatrolPoint>(true)) patrolPoints.emplace_back(p);
}

}  // namespace kestrel
