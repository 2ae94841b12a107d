#pragma once

namespace kestrel {

// Per-bot scratch values of the brain; a new life starts with these defaults.
struct EnemyVariables {
    float patrolTimer = 0;
    float shotTimer = 0;
    float currentShots = 0;
    float shotsInRound = 0;
    bool isDustBlueSpawnDefender = false;
    int warmupSeconds = 4;
    // Remaining path length of the agent, -1 while not available; refreshed by the brain.
    float distanceToPatrolPoint = 0;
    int timeToCheckPoint = 0;
    bool firstPatrolPointPassed = false;
    int passedPatrolPointsCount = 0;
    // Actor id of the last shooter that hurt the bot, -1 when none.
    int currentDamageFromActorId = -1;
};

}  // namespace kestrel
