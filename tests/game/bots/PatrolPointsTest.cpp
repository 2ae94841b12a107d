/*
 * Checks how the waypoint manager picks a bot's next patrol point, and how the points keep their
 * marks. A pick depends on the bot's side and position, its progress through the round, the state
 * of the bomb, the map and the claims on points. Picks can be random, so tests repeat them many
 * times and judge the whole set. Two marks matter: startGameCoped claims a point for a first walk
 * until the next round, while coped says that a body is standing there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/glm.hpp>

#include "game/bots/brain/EnemyVariables.h"
#include "game/foundation/GameInfo.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/game/bots/PatrolSceneTest.h"

namespace kestrel {
namespace {

using engine::Vector3;

class PatrolPointsTest : public test::PatrolSceneTest {
protected:
    // Passes variables made up by the test instead of the brain's own, so a bot can be asked as if
    // at any stage of its round. Default variables stand for a bot that has not yet passed its
    // first point.
    PatrolPoint* Next(int actorId, const EnemyVariables& variables) {
        return Waypoints()->GetNextPatrolPoint(*Body(actorId), variables);
    }
    // The distance to the nearer of the two bombs, for comparison with the manager's near-bomb
    // limit.
    float DistanceToBombs(int actorId) const {
        Vector3 p = Body(actorId)->GetTransform()->Position();
        return std::min(glm::distance(p, Sites()->bombA->GetTransform()->Position()),
                        glm::distance(p, Sites()->bombB->GetTransform()->Position()));
    }
    // A point away from the sites and from every body.
    PatrolPoint* LonePoint() const {
        // Five metres of clearance keep the idle bodies well outside the one metre that marks a
        // point, so only the bot moved by the test can change the mark.
        for (PatrolPoint* p : Points()) {
            if (p->IsNearBomb()) continue;
            bool alone = true;
            for (CharacterBehaviour* body : Roster()->GetCharacters())
                alone = alone &&
                        glm::distance(body->GetTransform()->Position(), p->GetTransform()->Position()) > 5;
            if (alone) return p;
        }
        return nullptr;
    }
};

TEST_F(PatrolPointsTest, PointsUnderTheBombSitesAreNearTheBomb) {
    StartQuiet();
    std::set<PatrolPoint*> sitePoints = {Sites()->aBombPatrolPoint.Get(), Sites()->bBombPatrolPoint.Get()};
    for (const auto* list : {&Sites()->aPatrolPoints, &Sites()->bPatrolPoints})
        for (const auto& p : *list) sitePoints.insert(p.Get());
    int others = 0;
    for (PatrolPoint* p : Points()) {
        EXPECT_EQ(p->IsNearBomb(), sitePoints.count(p) > 0) << p->GetGameObject()->Name();
        others += !p->IsNearBomb();
    }
    // Without an ordinary point the loop would prove only half of the rule.
    EXPECT_GT(others, 0);
}

TEST_F(PatrolPointsTest, GoPositionStaysOnTheFloorWithinTheRadius) {
    StartQuiet();
    PatrolPoint* point = Points().front();
    point->radius = 2;
    Vector3 centre = point->GetTransform()->Position();
    float widest = 0;
    for (int i = 0; i < 200; ++i) {
        Vector3 offset = point->GetGoPosition() - centre;
        // Each axis is bounded separately, so an offset of (2, 2) is allowed although it lies
        // about 2.83 from the centre.
        ASSERT_LE(std::abs(offset.x), 2.f);
        ASSERT_LE(std::abs(offset.z), 2.f);
        ASSERT_FLOAT_EQ(offset.y, 0);
        widest = std::max({widest, std::abs(offset.x), std::abs(offset.z)});
    }
    // Guards against positions that are valid only because they hardly leave the centre: some must
    // use most of the radius.
    EXPECT_GT(widest, 1.5f);
}

TEST_F(PatrolPointsTest, APointIsCopedWhileABodyStandsWithinAMetre) {
    StartQuiet();
    PatrolPoint* point = LonePoint();
    ASSERT_NE(point, nullptr);
    int bot = Bots(Team::T).front();
    // Near and far alternate, so the mark has to be set and cleared again, each time on the same
    // point.
    const struct {
        float offset;
        bool coped;
    } cases[] = {{0.5f, true}, {3.f, false}, {0.9f, true}, {1.2f, false}};
    for (const auto& c : cases) {
        Teleport(bot, point->GetTransform()->Position() + Vector3(c.offset, 0, 0));
        // The mark is not updated by the teleport itself; it needs some game time to catch up.
        StepSeconds(0.45f);
        EXPECT_EQ(point->IsCoped(), c.coped) << c.offset;
    }
}

TEST_F(PatrolPointsTest, FirstPointsOfARoundAreNeverShared) {
    StartQuiet();
    // Bots may have claimed points while the match started, and those claims would leave fewer to
    // choose from.
    ClearClaims();
    std::set<PatrolPoint*> chosen;
    int bots = 0;
    for (Team team : {Team::T, Team::CT})
        for (int bot : Bots(team)) {
            // At their spawns, far from the bombs, no bot heads straight for a site.
            ASSERT_GT(DistanceToBombs(bot), BotsWaypointsManager::kNearBombDistance);
            PatrolPoint* p = Next(bot, EnemyVariables{});
            ASSERT_NE(p, nullptr);
            // Asking for a first point also claims it, which is what keeps the next bot from
            // getting the same one.
            EXPECT_TRUE(p->startGameCoped);
            chosen.insert(p);
            ++bots;
        }
    ASSERT_GT(bots, 4);
    // A set drops duplicates, so equal sizes mean that no two bots share a point, across both
    // sides.
    EXPECT_EQ(static_cast<int>(chosen.size()), bots);
}

TEST_F(PatrolPointsTest, WithEveryPointClaimedAFirstWalkPicksAmongAllPoints) {
    StartQuiet();
    GameInfo::Get().map = Map::_3000;  // no bomb-site logic, so only the claims decide
    for (PatrolPoint* p : Points()) p->startGameCoped = true;
    int bot = Bots(Team::CT).front();
    std::set<PatrolPoint*> seen;
    // Enough draws for every point to turn up. A bot that finds all points claimed still gets one,
    // never null.
    for (int i = 0; i < 400; ++i) {
        PatrolPoint* p = Next(bot, EnemyVariables{});
        ASSERT_NE(p, nullptr);
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), Points().size());
}

TEST_F(PatrolPointsTest, RoundStartFreesTheClaims) {
    StartQuiet();
    for (PatrolPoint* p : Points()) p->startGameCoped = true;
    // Wiping out a side ends the round, and the start of the next is what clears the claims.
    WipeOut(Team::T);
    ASSERT_TRUE(StepToNextRound());
    for (PatrolPoint* p : Points()) EXPECT_FALSE(p->startGameCoped) << p->GetGameObject()->Name();
}

TEST_F(PatrolPointsTest, ATBotThatPassedTwoPointsHeadsForASite) {
    StartQuiet();
    int bot = Bots(Team::T).front();
    // The bot must be far from both bombs, as a near one would decide the choice and hide the rule
    // tested here.
    ASSERT_GT(DistanceToBombs(bot), BotsWaypointsManager::kNearBombDistance);
    EnemyVariables variables;
    variables.firstPatrolPointPassed = true;
    variables.passedPatrolPointsCount = 2;
    int a = 0, b = 0;
    for (int i = 0; i < 200; ++i) {
        PatrolPoint* p = Next(bot, variables);
        a += p == Sites()->aBombPatrolPoint.Get();
        b += p == Sites()->bBombPatrolPoint.Get();
    }
    // No pick may go anywhere but to the two bomb points.
    EXPECT_EQ(a + b, 200);
    // An even choice gives about 100 of 200 with a deviation of about 7, so a bound of 70 leaves
    // ample room for chance and still catches a clear bias.
    EXPECT_GT(a, 70);
    EXPECT_GT(b, 70);
}

TEST_F(PatrolPointsTest, ATBotNearABombGoesToThatSite) {
    StartQuiet();
    int bot = Bots(Team::T).front();
    const struct { Plant site; } cases[] = {{Plant::A}, {Plant::B}};
    for (const auto& c : cases) {
        const auto& bomb = c.site == Plant::A ? Sites()->bombA : Sites()->bombB;
        Teleport(bot, bomb->GetTransform()->Position() + Vector3(4, 0, 0));
        ASSERT_LT(DistanceToBombs(bot), BotsWaypointsManager::kNearBombDistance);
        const auto& expected = c.site == Plant::A ? Sites()->aBombPatrolPoint : Sites()->bBombPatrolPoint;
        // The variables are those of a first walk, so this also shows that being near a bomb
        // outweighs the usual choice of a first point.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Next(bot, EnemyVariables{}), expected.Get());
    }
}

TEST_F(PatrolPointsTest, AfterAPlantAtBCtBotsGoToItsBombAndTBotsGuardItsFreePoints) {
    StartQuiet();
    Sites()->SetBombPlanted(Plant::B, true);
    ASSERT_TRUE(Rules()->IsBombPlanted());
    ASSERT_GE(Sites()->bPatrolPoints.size(), 2u);
    PatrolPoint* taken = Sites()->bPatrolPoints.front().Get();
    // Set by hand with no body there. No time is stepped afterwards, so nothing updates the mark
    // before the picks are done.
    taken->coped = true;
    EnemyVariables variables;
    variables.firstPatrolPointPassed = true;
    for (int i = 0; i < 50; ++i) {
        for (int ct : Bots(Team::CT)) EXPECT_EQ(Next(ct, variables), Sites()->bBombPatrolPoint.Get());
        PatrolPoint* guard = Next(Bots(Team::T).front(), variables);
        // T bots spread over the points of the planted site but skip an occupied one, whereas all
        // CT bots are sent to the same bomb point.
        EXPECT_NE(guard, taken);
        EXPECT_TRUE(std::any_of(Sites()->bPatrolPoints.begin(), Sites()->bPatrolPoints.end(),
                                [guard](const auto& p) { return p.Get() == guard; }));
    }
}

TEST_F(PatrolPointsTest, OnOverkillAFirstPointIsNeverOneOfTheOwnSide) {
    StartQuietGunGame(Map::Overkill);
    for (Team team : {Team::CT, Team::T}) {
        SCOPED_TRACE(ToString(team));
        std::vector<int> bots = Bots(team);
        ASSERT_FALSE(bots.empty());
        bool ownSideLater = false;
        for (int i = 0; i < 200; ++i) {
            EXPECT_NE(Next(bots.front(), EnemyVariables{})->preferredTeam, team);
            EnemyVariables later;
            later.firstPatrolPointPassed = true;
            // The ban on the own side's points covers only the first walk. One such pick among the
            // later ones is enough to show that it has been lifted.
            ownSideLater |= Next(bots.front(), later)->preferredTeam == team;
        }
        EXPECT_TRUE(ownSideLater);
    }
}

TEST_F(PatrolPointsTest, InGunGameNobodyKeepsTrackOfBodiesOnPoints) {
    StartQuietGunGame(Map::Overkill);
    PatrolPoint* point = Points().front();
    int bot = Bots(Team::T).front();
    Teleport(bot, point->GetTransform()->Position());
    StepSeconds(0.5f);
    // Asking the point directly finds the body, so the missing mark below is due to the mode and
    // not to a bot standing in the wrong place.
    EXPECT_TRUE(point->IsAnyBodyOnPoint());
    EXPECT_FALSE(point->IsCoped());
}

}  // namespace
}  // namespace kestrel
