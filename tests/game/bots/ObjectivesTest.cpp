/*
 * Exercises the bots' patrol, warm-up and bomb behaviour inside a running match. Some tests ask a
 * decision directly, while others put a brain into a state and step game time until its action has
 * had its effect. Actions and decisions pass data to one another through the brain's patrol target
 * and variables, so tests can set these by hand to begin midway. The scene tests start the quiet
 * match before they look up bots, points or sites. A planted bomb stays planted for the round, so
 * cases that share a match are ordered around it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/bots/brain/Action.h"
#include "game/bots/brain/BrainRegistry.h"
#include "game/bots/brain/Decision.h"
#include "game/bots/objectives/CheckPointAction.h"
#include "game/bots/objectives/GoToStartPlaceAction.h"
#include "game/bots/objectives/ObjectiveBrainParts.h"
#include "game/bots/objectives/PatrolAction.h"
#include "game/bots/objectives/PointCheckedDecision.h"
#include "game/bots/objectives/PointReachedDecision.h"
#include "game/bots/objectives/WarmupAction.h"
#include "game/bots/objectives/WarmupEndDecision.h"
#include "game/bots/objectives/bomb/BombAlreadyPlantedDecision.h"
#include "game/bots/objectives/bomb/PlantDefuseAction.h"
#include "game/bots/objectives/bomb/PlantDefuseDecision.h"
#include "game/bots/objectives/bomb/SuccessPlantDefuseDecision.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/game/bots/PatrolSceneTest.h"

namespace kestrel {
namespace {

using engine::Vector3;

class ObjectivesTest : public test::PatrolSceneTest {
protected:
    void TearDown() override {
        // The loop's states lead to each other; let them go.
        patrol->transitions.clear();
        check->transitions.clear();
        PatrolSceneTest::TearDown();
    }
    // The patrol loop of the bots' graph: walk, reach, look around, walk on.
    void BuildPatrolLoop() {
        // The actions only do the work of a state; leaving it is up to the transitions set below.
        patrol->actions = {std::make_shared<PatrolAction>()};
        check->actions = {std::make_shared<CheckPointAction>()};
        // While the decision answers false, the remain state keeps the bot walking. This works
        // because Enter gives the brain the same remain object.
        patrol->transitions = {{std::make_shared<PointReachedDecision>(), check, remain}};
        check->transitions = {{std::make_shared<PointCheckedDecision>(), patrol, remain}};
    }
    // A driven bot: its agent stops half a metre short of a goal, as a point counts as reached
    // only inside the stopping distance.
    StateController& Driven(int actorId) {
        StateController* brain = Brain(actorId);
        EXPECT_NE(brain, nullptr);
        Agent(actorId)->SetStoppingDistance(0.5f);
        return *brain;
    }
    // Steps one frame at a time for at most limit seconds of game time. The condition is tested
    // before each step, so one that already holds costs no frame, and once more at the end, so a
    // change in the last frame still counts.
    bool StepUntil(const std::function<bool()>& done, float limit) {
        float end = engine->GetTime().time + limit;
        while (engine->GetTime().time < end) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }
    bool Crouching(int actorId) const {
        return Body(actorId)->GetComponent<engine::Animator>()->GetBool("crouch");
    }
    // Gives the first point in the manager's order that is not near a bomb, or null if there is
    // none. Tests need such a point because those at the sites follow different rules for how long
    // a bot stays.
    PatrolPoint* PointAwayFromSites() const {
        for (PatrolPoint* p : Points())
            if (!p->IsNearBomb()) return p;
        return nullptr;
    }
    void PlantBomb(Plant site) {
        Sites()->SetBombPlanted(site, true);
        ASSERT_TRUE(Rules()->IsBombPlanted());
    }

    // Every test gets a fresh fixture, so these states begin with no actions or transitions and a
    // test adds only what it needs.
    std::shared_ptr<State> patrol = std::make_shared<State>();
    std::shared_ptr<State> check = std::make_shared<State>();
};

TEST_F(ObjectivesTest, EveryPartIsRegisteredUnderItsClassName) {
    RegisterObjectiveBrainParts();
    const struct {
        const char* name;
        // A type_info cannot be copied, so the table refers to it; the object lives until the
        // program ends.
        const std::type_info& type;
    } actions[] = {{"PatrolAction", typeid(PatrolAction)},
                   {"CheckPointAction", typeid(CheckPointAction)},
                   {"WarmupAction", typeid(WarmupAction)},
                   {"PlantDefuseAction", typeid(PlantDefuseAction)},
                   {"GoToStartPlaceAction", typeid(GoToStartPlaceAction)}},
      decisions[] = {{"PointReachedDecision", typeid(PointReachedDecision)},
                     {"PointCheckedDecision", typeid(PointCheckedDecision)},
                     {"WarmupEndDecision", typeid(WarmupEndDecision)},
                     {"PlantDefuseDecision", typeid(PlantDefuseDecision)},
                     {"SuccessPlantDefuseDecision", typeid(SuccessPlantDefuseDecision)},
                     {"BombAlreadyPlantedDecision", typeid(BombAlreadyPlantedDecision)}};
    for (const auto& c : actions) {
        auto made = BrainRegistry::MakeAction(c.name);
        // Must stop the test on null, because the next line dereferences the pointer.
        ASSERT_NE(made, nullptr) << c.name;
        // On a dereferenced polymorphic object typeid gives the dynamic type, so a name registered
        // with the wrong class fails here although something was made.
        EXPECT_EQ(typeid(*made), c.type) << c.name;
    }
    for (const auto& c : decisions) {
        auto made = BrainRegistry::MakeDecision(c.name);
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(typeid(*made), c.type) << c.name;
    }
}

// Follows one bot through a whole round of the loop: it picks a point on entry, walks there, looks
// around until its time is up, then picks again.
TEST_F(ObjectivesTest, ABotWalksToAPointLooksAroundAndWalksOn) {
    StartQuiet();
    BuildPatrolLoop();
    int bot = Bots(Team::CT).front();
    StateController& brain = Driven(bot);
    Enter(brain, patrol);
    // No frame has been stepped since Enter, so this also shows that the patrol action chooses its
    // point, speed and destination on entry and not at a later update.
    PatrolPoint* point = brain.patrolTarget.Get();
    ASSERT_NE(point, nullptr);
    engine::NavMeshAgent* nav = Agent(bot);
    EXPECT_TRUE(brain.variables.firstPatrolPointPassed);
    EXPECT_GE(nav->Speed(), PatrolAction::kMinSpeed);
    EXPECT_LE(nav->Speed(), PatrolAction::kMaxSpeed);
    EXPECT_FLOAT_EQ(nav->AngularSpeed(), 360);
    Vector3 goal = nav->Destination() - point->GetTransform()->Position();
    // The destination is spread over a square around the point, not a circle, so each axis is held
    // to the radius by itself.
    EXPECT_LE(std::max(std::abs(goal.x), std::abs(goal.z)), point->radius);
    EXPECT_FLOAT_EQ(goal.y, 0);

    ASSERT_TRUE(StepUntil([&] { return brain.currentState == check; }, 60)) << point->GetGameObject()->Name();
    EXPECT_EQ(brain.variables.passedPatrolPointsCount, 1);
    Vector3 off = Body(bot)->GetTransform()->Position() - point->GetTransform()->Position();
    // A goal in the corner of the square lies radius times the square root of two from the centre,
    // and the extra metre covers the stopping distance and the last steps. With a radius of 2 the
    // limit is about 3.83.
    EXPECT_LT(glm::length(Vector3(off.x, 0, off.z)), point->radius * std::sqrt(2.f) + 1);
    // The countdown may already have lost a second when it is read, hence the one below the
    // minimum.
    EXPECT_GE(brain.variables.timeToCheckPoint, CheckPointAction::kMinCheckSeconds - 1);
    // The target must survive the change of state, because the check action looks at the spots of
    // that same point.
    EXPECT_EQ(brain.patrolTarget.Get(), point);

    // Looking around for at most 9 s, then on to a fresh choice.
    ASSERT_TRUE(StepUntil([&] { return brain.currentState == patrol; }, 10.5f));
    EXPECT_EQ(brain.variables.timeToCheckPoint, 0);
    EXPECT_NE(brain.patrolTarget.Get(), nullptr);
    // Only reaching a point raises the count; finishing the look around leaves it at one.
    EXPECT_EQ(brain.variables.passedPatrolPointsCount, 1);
}

// Skips the walk: the bot is put on the point and given it as target, which is all the check
// action needs from the patrol before it.
TEST_F(ObjectivesTest, CheckingAPointTurnsTheBotUprightTowardItsSpots) {
    StartQuiet();
    int bot = Bots(Team::CT).front();
    StateController& brain = Driven(bot);
    PatrolPoint* point = PointAwayFromSites();
    ASSERT_NE(point, nullptr);
    ASSERT_FALSE(Util::GetAllChild(point->GetTransform()).empty());
    Teleport(bot, point->GetTransform()->Position());
    brain.patrolTarget.Reset(point);
    check->actions = {std::make_shared<CheckPointAction>()};
    // Taken before entry, because the countdown begins there and the end of the test measures from
    // this moment.
    float entered = engine->GetTime().time;
    Enter(brain, check);
    int seconds = brain.variables.timeToCheckPoint;
    EXPECT_GE(seconds, CheckPointAction::kMinCheckSeconds);
    // The upper bound is exclusive, so the longest look is one second shorter than the constant.
    EXPECT_LT(seconds, CheckPointAction::kMaxCheckSeconds);

    // Between two turns the bot faces one of the spots, level.
    engine::Transform* body = Body(bot)->GetTransform();
    // Gives the first turn time to start. Without these frames the wait below could end before any
    // turn had begun.
    StepFrames(2);
    ASSERT_TRUE(engine::Tweens::IsTweening(body));
    ASSERT_TRUE(StepUntil([&] { return !engine::Tweens::IsTweening(body); }, 3));
    Vector3 euler = body->EulerAngles();
    // An angle just below a full turn is as level as one just above zero: remainder maps 359.995
    // to -0.005, which a plain comparison with zero would reject.
    EXPECT_NEAR(std::remainder(euler.x, 360.f), 0, 0.01f);
    EXPECT_NEAR(std::remainder(euler.z, 360.f), 0, 0.01f);
    bool facesASpot = false;
    for (engine::Transform* spot : Util::GetAllChild(point->GetTransform())) {
        Vector3 to = spot->Position() - body->Position();
        // The bot turns only about the vertical axis, so the height of a spot must not count
        // against it.
        to.y = 0;
        // A spot straight above or below the bot has no level direction, and normalizing a zero
        // vector would divide by zero. A dot product above 0.99 means within about 8 degrees.
        if (glm::length(to) > 0.01f) facesASpot |= glm::dot(glm::normalize(to), body->Forward()) > 0.99f;
    }
    EXPECT_TRUE(facesASpot);

    // Waits for the clock and not for the counter, so that a countdown running too slowly fails
    // the check below.
    ASSERT_TRUE(StepUntil([&] { return engine->GetTime().time >= entered + seconds + 0.1f; }, 10));
    EXPECT_EQ(brain.variables.timeToCheckPoint, 0);
}

// The classic mode runs first, so the last classic check may leave the bot crouching. The first
// check in the other mode must then make it stand, as a single crouch there fails the case.
TEST_F(ObjectivesTest, CrouchingWhileLookingAroundHappensInTheClassicModeOnly) {
    StartQuiet();
    int bot = Bots(Team::CT).front();
    StateController& brain = Driven(bot);
    brain.patrolTarget.Reset(PointAwayFromSites());
    const struct {
        GameMode mode;
        bool crouches;
    } cases[] = {{GameMode::Classic, true}, {GameMode::GunGame, false}};
    for (const auto& c : cases) {
        GameInfo::Get().gameMode = c.mode;
        bool crouched = false;
        // Whether the bot crouches can differ from one check to the next, so a single check proves
        // little. Classic needs one crouch in forty, gun game none at all.
        for (int i = 0; i < 40; ++i) {
            // Set again before every check, so that each one runs with time left whatever the
            // previous one did to the counter.
            brain.variables.timeToCheckPoint = 5;
            ASSERT_TRUE(CheckPointAction::Check(brain));
            crouched |= Crouching(bot);
        }
        EXPECT_EQ(crouched, c.crouches) << static_cast<int>(c.mode);
    }
}

// With no seconds left a point is done. With five left in the classic mode, a CT bot stays at an
// open point until the bomb is planted, while a T bot leaves an open point at once but stays at a
// site, even after the plant. In gun game the CT bot leaves the open point without waiting.
TEST_F(ObjectivesTest, WhenAPointIsCheckedTheBotLetsItGo) {
    StartQuiet();
    int ct = Bots(Team::CT).front(), t = Bots(Team::T).front();
    PatrolPoint* open = PointAwayFromSites();
    PatrolPoint* site = Sites()->aPatrolPoints.front().Get();
    // Cases that need the bomb come last: a plant cannot be undone within the round.
    const struct {
        int bot;
        PatrolPoint* point;
        int secondsLeft;
        bool planted;
        GameMode mode;
        bool checked;
    } cases[] = {
        {ct, open, 5, false, GameMode::Classic, false}, {ct, open, 0, false, GameMode::Classic, true},
        {t, site, 5, false, GameMode::Classic, false},  {t, site, 0, false, GameMode::Classic, true},
        {t, open, 5, false, GameMode::Classic, true},   {ct, open, 5, false, GameMode::GunGame, true},
        {ct, open, 5, true, GameMode::Classic, true},   {t, site, 5, true, GameMode::Classic, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bot << " " << c.point->GetGameObject()->Name() << " " << c.secondsLeft << " "
                     << c.planted << " " << static_cast<int>(c.mode));
        // The seventh case plants the bomb and the eighth finds it planted, so it is set only
        // once.
        if (c.planted && !Rules()->IsBombPlanted()) PlantBomb(Plant::A);
        GameInfo::Get().gameMode = c.mode;
        StateController& brain = *Brain(c.bot);
        // Given anew for each case, since a previous case that ended in true has cleared the
        // target.
        brain.patrolTarget.Reset(c.point);
        brain.variables.timeToCheckPoint = c.secondsLeft;
        EXPECT_EQ(PointCheckedDecision().Decide(brain), c.checked);
        // Deciding has a side effect: true also drops the target, which makes the patrol action
        // choose a new point when it is entered next. False must leave the target alone.
        EXPECT_EQ(brain.patrolTarget.Get(), c.checked ? nullptr : c.point);
    }
}

TEST_F(ObjectivesTest, APlantAtBSendsCheckingCtBotsToItsBombAtTheNextCheck) {
    StartQuiet();
    BuildPatrolLoop();
    std::vector<StateController*> brains;
    for (int ct : Bots(Team::CT)) {
        StateController& brain = Driven(ct);
        // The bots enter the check state without having walked, so their point has to be given by
        // hand.
        brain.patrolTarget.Reset(PointAwayFromSites());
        Enter(brain, check);
        brains.push_back(&brain);
    }
    ASSERT_FALSE(brains.empty());
    // Longer than the longest wait between two checks, so each bot has been asked at least once
    // and has stayed. Leaving after the plant is then due to the plant.
    StepSeconds(0.5f);
    for (StateController* brain : brains) ASSERT_EQ(brain->currentState, check);
    PlantBomb(Plant::B);
    StepSeconds(0.45f);  // the longest wait between two checks is 0.4 s
    for (StateController* brain : brains) {
        EXPECT_EQ(brain->currentState, patrol);
        // In the same short time the bot has left the check state, dropped its old point and been
        // given the bomb's point by the patrol action.
        EXPECT_EQ(brain->patrolTarget.Get(), Sites()->bBombPatrolPoint.Get());
    }
}

// Two ways of failing to arrive: a point with no path to it is dropped almost at once, while a bot
// with a path but no progress keeps its point until the give-up time has run.
TEST_F(ObjectivesTest, ABotGivesUpAPointItCannotReach) {
    StartQuiet();
    patrol->actions = {std::make_shared<PatrolAction>()};
    engine::GameObject* sky = engine::GameObject::Create("Sky point");
    sky->GetTransform()->SetPosition(Vector3(0, 40, 0));
    auto* unreachable = sky->AddComponent<PatrolPoint>();
    const std::vector<PatrolPoint*> points = Points();
    // The point must still be held after keptFor seconds and be gone within limit seconds more.
    // For the blocked bot this allows from half a second before the give-up time to half a second
    // after it.
    const struct {
        const char* why;
        bool blocked;
        float keptFor, limit;
    } cases[] = {{"no path to the point", false, 0, 0.2f},
                 {"no headway", true, PatrolAction::kGiveUpSeconds - 0.5f, 1}};
    int bot = Bots(Team::CT).front();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StateController& brain = Driven(bot);
        engine::NavMeshAgent* nav = Agent(bot);
        // A stopped agent keeps its path but does not move, which stands for a bot that is stuck.
        nav->SetStopped(c.blocked);
        PatrolPoint* first = c.blocked ? PointAwayFromSites() : unreachable;
        // A target set before entry is kept by the patrol action, which is how the test decides
        // where the bot tries to go.
        brain.patrolTarget.Reset(first);
        Enter(brain, patrol);
        StepSeconds(c.keptFor);
        EXPECT_EQ(brain.patrolTarget.Get(), first);
        ASSERT_TRUE(StepUntil([&] { return brain.patrolTarget.Get() != first; }, c.limit));
        PatrolPoint* next = brain.patrolTarget.Get();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(std::find(points.begin(), points.end(), next), points.end());
        // The next case uses the same agent, and the new target needs a moving one. The two frames
        // leave time for its path to be found.
        nav->SetStopped(false);
        StepFrames(2);
        EXPECT_EQ(nav->PathStatus(), engine::NavMeshPathStatus::PathComplete);
    }
}

// The stopping distance is 0.5, and the comparison is strict: 0.49 counts as reached and 0.5 does
// not. A negative distance is not an arrival either, though it is smaller than the limit.
TEST_F(ObjectivesTest, PointReachedOnlyInsideTheStoppingDistance) {
    StartQuiet();
    int bot = Bots(Team::CT).front();
    StateController& brain = Driven(bot);
    const struct {
        float distance;
        bool reached;
    } cases[] = {{-1, false}, {0, true}, {0.49f, true}, {0.5f, false}, {12, false}};
    int passed = 0;
    // One brain serves all cases, so its count runs on through them: 0, 1, 2, 2, 2.
    for (const auto& c : cases) {
        brain.variables.distanceToPatrolPoint = c.distance;
        EXPECT_EQ(PointReachedDecision().Decide(brain), c.reached) << c.distance;
        passed += c.reached;
        EXPECT_EQ(brain.variables.passedPatrolPointsCount, passed) << c.distance;
    }
}

TEST_F(ObjectivesTest, WarmupLastsFourSecondsOutsideGunGame) {
    StartQuiet();
    StateController& brain = Driven(Bots(Team::T).front());
    StepSeconds(4.5f);  // the body's own warm-up is over
    ASSERT_EQ(brain.variables.warmupSeconds, 0);
    // The count is set back by hand, so the seconds below are those of the action entered here.
    brain.variables.warmupSeconds = 4;
    auto warmup = std::make_shared<State>();
    warmup->actions = {std::make_shared<WarmupAction>()};
    Enter(brain, warmup);
    WarmupEndDecision ended;
    StepSeconds(3.9f);
    EXPECT_FALSE(ended.Decide(brain));
    // In gun game the decision is true with warm-up time still left, so it does not wait for the
    // count. The mode is put back before the clock runs on.
    GameInfo::Get().gameMode = GameMode::GunGame;
    EXPECT_TRUE(ended.Decide(brain));
    GameInfo::Get().gameMode = GameMode::Classic;
    // Brings the total to 4.1 seconds, just past the end, after the look at 3.9 just before it.
    StepSeconds(0.2f);
    EXPECT_EQ(brain.variables.warmupSeconds, 0);
    EXPECT_TRUE(ended.Decide(brain));
    // The count must stop at zero and not run on into negative numbers.
    StepSeconds(2);
    EXPECT_EQ(brain.variables.warmupSeconds, 0);
}

// A T bot may plant only inside a site and before the plant; a CT bot may act only at the site
// that holds the bomb. A plant is success for the T side, a defuse for the CT side wherever its
// bot stands. For a CT bot the already-planted answer turns true only after the defuse, and only
// at that site.
TEST_F(ObjectivesTest, BombDecisionsFollowTheSideAndTheBomb) {
    StartQuiet();
    int t = Bots(Team::T).front(), ct = Bots(Team::CT).front();
    // Far enough from the centre of the site to be outside it.
    Vector3 away = SiteCentre(Plant::A) + Vector3(0, 0, 200);
    // The cases must run through the stages in this order, since the bomb only goes forward from
    // one to the next.
    enum Stage { Before, PlantedAtA, Defused };
    const struct {
        Stage stage;
        int bot;
        Vector3 at;
        bool plantDefuse, alreadyPlanted, success;
    } cases[] = {
        {Before, t, SiteCentre(Plant::A), true, false, false},
        {Before, t, away, false, false, false},
        {Before, ct, SiteCentre(Plant::A), false, false, false},
        {PlantedAtA, t, SiteCentre(Plant::A), false, true, true},
        {PlantedAtA, ct, SiteCentre(Plant::A), true, false, false},
        {PlantedAtA, ct, SiteCentre(Plant::B), false, false, false},
        {Defused, ct, SiteCentre(Plant::A), true, true, true},
        {Defused, ct, SiteCentre(Plant::B), false, false, true},
    };
    Stage stage = Before;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.bot << " " << c.at.x);
        // Acts only when the stage changes, so cases of the same stage share one bomb.
        if (c.stage != stage && c.stage == PlantedAtA) PlantBomb(Plant::A);
        if (c.stage != stage && c.stage == Defused) Sites()->SetBombDefused();
        stage = c.stage;
        Teleport(c.bot, c.at);
        StateController& brain = *Brain(c.bot);
        EXPECT_EQ(PlantDefuseDecision().Decide(brain), c.plantDefuse);
        EXPECT_EQ(BombAlreadyPlantedDecision().Decide(brain), c.alreadyPlanted);
        EXPECT_EQ(SuccessPlantDefuseDecision().Decide(brain), c.success);
    }
}

TEST_F(ObjectivesTest, ATBotInASitePlantsFiveSecondsLater) {
    StartQuiet();
    int t = Bots(Team::T).front();
    StateController& brain = Driven(t);
    Teleport(t, SiteCentre(Plant::B));
    auto plant = std::make_shared<State>();
    plant->actions = {std::make_shared<PlantDefuseAction>()};
    Enter(brain, plant);
    EXPECT_TRUE(Crouching(t));
    // Stops 0.2 seconds short of the delay; the next step ends 0.2 seconds past it. Together they
    // pin the plant to that span.
    StepSeconds(PlantDefuseAction::kDelay - 0.2f);
    EXPECT_FALSE(Rules()->IsBombPlanted());
    StepSeconds(0.4f);
    EXPECT_TRUE(Rules()->IsBombPlanted());
    EXPECT_EQ(Sites()->currentPlant, Plant::B);
    // The crouch begins on entry and has to end with the plant, or the bot would go on crouched.
    EXPECT_FALSE(Crouching(t));
    EXPECT_EQ(Record(t)->plants, 1);
}

// The delay is no promise: being alive and inside the site must still hold when it ends.
TEST_F(ObjectivesTest, ATBotKilledOrGoneFromTheSiteDuringTheDelayDoesNotPlant) {
    StartQuiet();
    std::vector<int> ts = Bots(Team::T);
    ASSERT_GE(ts.size(), 2u);
    int killed = ts[0], gone = ts[1];
    auto plant = std::make_shared<State>();
    // One action object serves both bots at once, so the delay of one must not disturb that of the
    // other.
    plant->actions = {std::make_shared<PlantDefuseAction>()};
    for (int t : {killed, gone}) {
        Teleport(t, SiteCentre(Plant::A));
        Enter(Driven(t), plant);
    }
    StepSeconds(2);
    Kill(killed, Bots(Team::CT).front());
    Teleport(gone, SiteCentre(Plant::A) + Vector3(0, 0, 200));
    // With the two seconds before, this runs well past the moment at which either bot would have
    // planted.
    StepSeconds(PlantDefuseAction::kDelay);
    EXPECT_FALSE(Rules()->IsBombPlanted());
    EXPECT_EQ(Sites()->currentPlant, Plant::None);
}

TEST_F(ObjectivesTest, ACtBotDefusesAPlantedBombFiveSecondsLater) {
    StartQuiet();
    // Has to come before the state is entered, because a CT bot has nothing to defuse until a bomb
    // is planted.
    PlantBomb(Plant::A);
    int ct = Bots(Team::CT).front();
    StateController& brain = Driven(ct);
    Teleport(ct, SiteCentre(Plant::A));
    auto defuse = std::make_shared<State>();
    defuse->actions = {std::make_shared<PlantDefuseAction>()};
    Enter(brain, defuse);
    StepSeconds(PlantDefuseAction::kDelay - 0.2f);
    EXPECT_FALSE(Rules()->IsBombDefused());
    StepSeconds(0.4f);
    EXPECT_TRUE(Rules()->IsBombDefused());
    // The defuse is credited to the bot whose action did it, not just to its side.
    EXPECT_EQ(Record(ct)->defuses, 1);
}

}  // namespace
}  // namespace kestrel
