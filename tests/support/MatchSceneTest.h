#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputService.h"
#include "game/catalogue/Map.h"
#include "game/catalogue/Plant.h"
#include "game/catalogue/Team.h"
#include "game/foundation/PlayerData.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempDir.h"

namespace kestrel {
class BombPlaceManager;
class BotsClassicRoundManager;
class BotsGunGameRoundManager;
class BotsPlayersManager;
class Character;
class CharacterBehaviour;
class HealthManager;
}  // namespace kestrel

namespace kestrel::test {

// A real offline match (classic, or the weapon ladder) on a shipped map, headless: every service the match uses, the
// game's scene list, and GameInfo set before the map scene loads. After StartMatch() the rules
// have spawned the roster; tests then kill, damage, plant and defuse on the real objects.
class MatchSceneTest : public GameTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    // Set before SetUp for a match drawn as on a window (weapon pictures and effects are made).
    bool drawn = false;

    // Bots spawned from now on stand where they spawn: their brains are switched off, so rules
    // tests decide every death themselves. Call before starting the match.
    void StandingBots();

    // Loads the map's scene and steps until the first round is running.
    void StartMatch(Team playerTeam = Team::CT, Map map = Map::Dust);
    // The same for a gun-game match on one of its maps.
    void StartGunGame(Team playerTeam = Team::CT, Map map = Map::Overkill);

    BotsClassicRoundManager* Rules() const;
    BotsGunGameRoundManager* GunGameRules() const;
    BotsPlayersManager* Roster() const;
    BombPlaceManager* Sites() const;
    Character* Player() const;
    std::shared_ptr<PlayerData> Record(int actorId) const;
    // Records of one side, in roster order.
    std::vector<std::shared_ptr<PlayerData>> Side(Team team) const;
    CharacterBehaviour* Body(int actorId) const;
    HealthManager* Health(int actorId) const;

    // A hit through the body's damage entry point.
    void Damage(int victimActorId, int damage, int shooterActorId, bool headshot = false);
    void Kill(int victimActorId, int killerActorId, bool headshot = false);
    // Kills every living member of `team`, credited to the first living opponent.
    void WipeOut(Team team);
    // Moves the body's feet to a point.
    void Teleport(int actorId, const engine::Vector3& feet);
    engine::Vector3 SiteCentre(Plant plant) const;

    // Steps until the rules start the next round (at most `limit` seconds); false on time-out.
    bool StepToNextRound(float limit = 10);

    engine::InputService* input = nullptr;

private:
    static inline std::unique_ptr<TempDir> navCache;
};

}  // namespace kestrel::test
