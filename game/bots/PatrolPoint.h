#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/foundation/Team.h"
#include "game/foundation/listeners/IOnRoundStart.h"

namespace kestrel {

// A place bots patrol to. Its child transforms are the spots a bot turns to face while it checks
// the point; a point under the BombPlaceManager lies near a bomb.
class PatrolPoint : public engine::Behaviour, public IOnRoundStart {
public:
    bool startGameCoped = false;
    bool nearBomb = false;
    bool coped = false;
    Team preferredTeam = Team::Null;
    float radius = 1;

    void Start() override;
    void OnRoundStart() override;

    // The point plus a random offset of up to `radius` on x and z.
    engine::Vector3 GetGoPosition() const;
    bool IsNearBomb() const { return nearBomb; }
    bool IsCoped() const { return coped; }
};

}  // namespace kestrel
