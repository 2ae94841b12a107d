#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/Coroutine.h"
#include "game/catalogue/Team.h"
#include "game/foundation/listeners/IOnRoundStart.h"

namespace kestrel {

// A place bots patrol to. Its child transforms are the spots a bot turns to face while it checks
// the point; a point under the BombPlaceManager lies near a bomb.
class PatrolPoint : public engine::Behaviour, public IOnRoundStart {
public:
    // A body closer than this stands on the point.
    static constexpr float kCopedDistance = 1;

    // Already some bot's first point this round.
    bool startGameCoped = false;
    bool nearBomb = false;
    // A body stands on the point; refreshed in the classic mode offline only.
    bool coped = false;
    Team preferredTeam = Team::Null;
    float radius = 1;

    void Start() override;
    void OnRoundStart() override;

    // The point plus a random offset of up to `radius` on x and z.
    engine::Vector3 GetGoPosition() const;
    bool IsNearBomb() const { return nearBomb; }
    bool IsCoped() const { return coped; }
    // Whether any live roster body is closer than kCopedDistance.
    bool IsAnyBodyOnPoint() const;

private:
    engine::Coroutine OccupancyLoop();
};

}  // namespace kestrel
