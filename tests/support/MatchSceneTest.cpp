/*
 * Gives scene tests a running match and short ways to reach its objects. SetUp builds the world on
 * top of GameTest's services, a Start call loads the map, and the lookups then find the rules, the
 * roster and the bodies by actor id. Damage, Kill and WipeOut all end in HealthManager::OnDamage,
 * so the game's own code handles the deaths. Lookups through the roster give null or an empty list
 * when there is no roster.
 */
#include "tests/support/MatchSceneTest.h"

#include "tests/support/MatchWorld.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/PlayersManager.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/match/gungame/BotsGunGameRoundManager.h"

namespace kestrel::test {

using namespace engine;

void MatchSceneTest::SetUpTestSuite() {
    // One navigation cache for the suite, so the map's mesh is built once.
    navCache = std::make_unique<TempDir>();
}

void MatchSceneTest::TearDownTestSuite() { navCache.reset(); }

void MatchSceneTest::SetUp() {
    GameTest::SetUp();
    // Must follow GameTest::SetUp, which makes the engine and the coroutine and tween services
    // that Install then finds present and leaves alone.
    MatchWorld::Install(*engine, navCache->Path(), drawn);
    input = engine->GetService<InputService>();
}


void MatchSceneTest::StandingBots() { MatchWorld::StandingBots(*engine); }

void MatchSceneTest::StartMatch(Team playerTeam, Map map) { MatchWorld::StartClassic(*engine, playerTeam, map); }
void MatchSceneTest::StartGunGame(Team playerTeam, Map map) { MatchWorld::StartGunGame(*engine, playerTeam, map); }

BotsClassicRoundManager* MatchSceneTest::Rules() const { return engine->FindObjectOfType<BotsClassicRoundManager>(); }
BotsGunGameRoundManager* MatchSceneTest::GunGameRules() const {
    return engine->FindObjectOfType<BotsGunGameRoundManager>();
}
BotsPlayersManager* MatchSceneTest::Roster() const { return engine->FindObjectOfType<BotsPlayersManager>(); }
BombPlaceManager* MatchSceneTest::Sites() const { return BombPlaceManager::get(); }
Character* MatchSceneTest::Player() const {
    return PlayerHolder::Get().player.Get();
}

std::shared_ptr<PlayerData> MatchSceneTest::Record(int actorId) const {
    return Roster() ? Roster()->GetPlayerData(actorId) : nullptr;
}

// Returns a new vector that shares the records, so a caller can go on iterating while the match
// changes them.
std::vector<std::shared_ptr<PlayerData>> MatchSceneTest::Side(Team team) const {
    std::vector<std::shared_ptr<PlayerData>> out;
    if (Roster())
        for (const auto& r : Roster()->GetPlayersData())
            if (r->team == team) out.push_back(r);
    return out;
}

CharacterBehaviour* MatchSceneTest::Body(int actorId) const {
    return Roster() ? Roster()->GetCharacterOf(actorId) : nullptr;
}

HealthManager* MatchSceneTest::Health(int actorId) const {
    CharacterBehaviour* body = Body(actorId);
    return body ? body->GetComponent<HealthManager>() : nullptr;
}

// Does nothing when the actor has no body or the body has no HealthManager.
void MatchSceneTest::Damage(int victimActorId, int damage, int shooterActorId, bool headshot) {
    if (HealthManager* health = Health(victimActorId)) health->OnDamage(damage, shooterActorId, headshot);
}

void MatchSceneTest::Kill(int victimActorId, int killerActorId, bool headshot) {
    // Death comes from a hit of 1000 damage, not from setting the record, so what OnDamage does
    // for a hit still happens.
    Damage(victimActorId, 1000, killerActorId, headshot);
}

void MatchSceneTest::WipeOut(Team team) {
    // Stays -1 as the shooter id when the other side has nobody alive.
    int killer = -1;
    for (const auto& r : Side(team == Team::CT ? Team::T : Team::CT))
        if (!r->dead) {
            killer = r->actorId;
            break;
        }
    // The flag is read again just before each kill, so a member who died from an earlier one is
    // not hit twice.
    for (const auto& r : Side(team))
        if (!r->dead) Kill(r->actorId, killer);
}

void MatchSceneTest::Teleport(int actorId, const Vector3& feet) {
    CharacterBehaviour* body = Body(actorId);
    if (!body) return;
    body->GetTransform()->SetPosition(feet);
    // Passes the new position to physics at once, without waiting for a frame.
    PhysicsWorld::Get().SyncTransforms();
}

Vector3 MatchSceneTest::SiteCentre(Plant plant) const {
    const auto& lo = plant == Plant::A ? Sites()->bombMinA : Sites()->bombMinB;
    const auto& hi = plant == Plant::A ? Sites()->bombMaxA : Sites()->bombMaxB;
    // With corners (0, 0, 0) and (4, 2, 6) the midpoint is (2, 1, 3), and the height is then
    // replaced, giving (2, 0.05, 3).
    Vector3 centre = (lo->Position() + hi->Position()) * 0.5f;
    // Feet just above the floor of the box.
    centre.y = lo->Position().y + 0.05f;
    return centre;
}

// Call it once the round has ended: the check follows each step, so during a running round it
// returns true after one frame.
bool MatchSceneTest::StepToNextRound(float limit) {
    BotsClassicRoundManager* rules = Rules();
    if (!rules) return false;
    float end = engine->GetTime().time + limit;
    while (engine->GetTime().time < end) {
        StepFrames(1);
        if (!rules->IsRoundEnded()) return true;
    }
    return false;
}

}  // namespace kestrel::test
