/*
 * Follows the local player, actor 0, from death into the spectator screen and checks who is
 * watched, how that character is presented and where the camera stands. A death swaps the
 * interface set at once, but the top bar and the first target come after delays, so the tests wait
 * for both before they read the aim. The aim is static state shared by the screen, the health text
 * and the tests; it is null before the first target, after the watched character dies and once the
 * round-end board is up. The camera's own movement is tested apart, by calling Follow directly
 * with chosen time steps.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/Colors.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/health/SpectatorStart.h"
#include "game/foundation/GameInfo.h"
#include "game/hud/gungame/GunGamePlayersTop.h"
#include "game/hud/gungame/GunGameTopBarManager.h"
#include "game/hud/panels/HealthTextManager.h"
#include "game/hud/spectator/SpectatorCam.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/game/hud/PanelsMatch.h"

namespace kestrel {
namespace {

using engine::Vector3;

class PanelsSpectatorTest : public test::PanelsMatch {
protected:
    SpectatorUiManager* Spectator() const { return Find<SpectatorUiManager>(); }
    CharacterBehaviour* Aim() const { return SpectatorUiManager::GetAim(); }
    // Past the top bar's delay and the first target's.
    void WaitForFirstTarget() {
        // The two delays run one after the other, so their sum is needed; the extra 0.1 s carries
        // the wait past the frame on which the target is set.
        StepSeconds(SpectatorUiManager::kTopBarDelay + SpectatorUiManager::kFirstTargetDelay + 0.1f);
    }
    static void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

TEST_F(PanelsSpectatorTest, TheKillerIsWatchedFirstAndNamedInTheirSidesColour) {
    // FirstAlive leaves out the dead and actor 0, so the result is a bot that can still be watched
    // after the delay.
    int killer = FirstAlive(Team::T);
    Kill(0, killer);
    StepFrames(1);
    ASSERT_EQ(Sets(), std::vector<std::string>{"spectatorUi"});
    EXPECT_TRUE(SpectatorUiManager::IsSpectating());
    EXPECT_EQ(TextOf(Spectator()->characterTeamText), "CT") << "the local side until a target is chosen";
    auto* cam = Find<SpectatorCam>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->GetGameObject()->Name(), "spectator cam");
    EXPECT_NE(cam->GetComponent<engine::Camera>(), nullptr);

    WaitForFirstTarget();
    ASSERT_EQ(Aim(), Body(killer));
    EXPECT_EQ(TextOf(Spectator()->nicknameText), Record(killer)->nickname);
    // The label said "CT" before there was a target, so "T" here shows that it now follows the
    // watched character's side.
    EXPECT_EQ(TextOf(Spectator()->characterTeamText), "T");
    EXPECT_EQ(Spectator()->characterTeamText->GetColor(), Colors::teamOrange);
    // The camera's resting place is 1 m behind and 0.3 m above the head, about 1.04 m away, so 1.5
    // m leaves room for easing.
    EXPECT_LT(engine::math::Distance(cam->GetTransform()->Position(), Body(killer)->head->Position()), 1.5f)
        << "the camera follows the watched head";
}

TEST_F(PanelsSpectatorTest, AfterADeathWithoutKillerALivingCharacterIsWatched) {
    Teleport(0, {0, -60, 0});  // a fall: the world is the killer
    StepFrames(3);
    ASSERT_TRUE(Record(0)->dead);
    // Without a killer there is no preferred first target, so the choice must fall on somebody
    // alive.
    ASSERT_FALSE(SpectatorStart::Get().startAim);
    WaitForFirstTarget();
    ASSERT_NE(Aim(), nullptr);
    EXPECT_FALSE(Aim()->playerData->dead);
}

TEST_F(PanelsSpectatorTest, TheNextTapWaitsForTheFirstTargetThenMovesOn) {
    int killer = FirstAlive(Team::T);
    Kill(0, killer);
    // Half a second is less than the two delays together, so this tap comes before the first
    // target exists and must not choose one early.
    StepSeconds(0.5f);
    Spectator()->OnNextCharacterClick();
    EXPECT_EQ(Aim(), nullptr) << "the first target is still pending";
    WaitForFirstTarget();
    ASSERT_EQ(Aim(), Body(killer));
    // Each tap is compared with the aim just before it, not with the killer: the choice may come
    // round to an earlier character but may not stay put.
    for (int tap = 0; tap < 4; ++tap) {
        CharacterBehaviour* before = Aim();
        Spectator()->OnNextCharacterClick();
        ASSERT_NE(Aim(), nullptr);
        EXPECT_NE(Aim(), before) << "another character while there is more than one";
        EXPECT_FALSE(Aim()->playerData->dead);
    }
}

TEST_F(PanelsSpectatorTest, InGunGameTheSpectatorGetsTheStandingsAndNoFirstTarget) {
    // Set before the kill, because the spectator screen that the death brings up depends on the
    // mode.
    GameInfo::Get().gameMode = GameMode::GunGame;
    Kill(0, FirstAlive(Team::T));
    StepSeconds(SpectatorUiManager::kTopBarDelay + 0.05f);
    auto* bar = Find<GunGameTopBarManager>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetTransform()->IsChildOf(Spectator()->GetTransform()));
    ASSERT_NE(GunGamePlayersTop::Find(), nullptr);
    EXPECT_TRUE(GunGamePlayersTop::Find()->GetTransform()->IsChildOf(bar->GetTransform()));
    // By now the classic first target would have been chosen, so a null aim shows that gun game
    // has none, and not that it is late.
    WaitForFirstTarget();
    EXPECT_EQ(Aim(), nullptr);
    Spectator()->OnNextCharacterClick();
    EXPECT_EQ(Aim(), nullptr) << "the respawn comes before any target";
}

TEST_F(PanelsSpectatorTest, TheHealthTextShowsTheWatchedCharacterAndZeroWithoutOne) {
    int killer = FirstAlive(Team::T);
    Kill(0, killer);
    WaitForFirstTarget();
    auto* health = Find<HealthTextManager>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(TextOf(health->healthText), "100");
    // The shooter is from the other side, as a team-mate's shot would take no health: 100 - 30 =
    // 70.
    Damage(killer, 30, FirstAlive(Team::CT));
    StepFrames(2);
    EXPECT_EQ(TextOf(health->healthText), "70");
    // Two frames are too few for another target to be chosen, so the text is read while nobody is
    // watched.
    Kill(killer, FirstAlive(Team::CT));
    StepFrames(2);
    EXPECT_EQ(Aim(), nullptr) << "a dead character is no longer watched";
    EXPECT_EQ(TextOf(health->healthText), "0");
}

TEST_F(PanelsSpectatorTest, TheWinBannerDropsInAndTheRoundEndClearsTheSpectatorState) {
    Kill(0, FirstAlive(Team::T));
    StepFrames(1);
    // The sliding part is the parent of the text, not the text itself, so its rect is the one to
    // measure.
    auto* banner = Spectator()
                       ->teamWinsText->GetTransform()
                       ->Parent()
                       ->GetGameObject()
                       ->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(banner->AnchoredPosition().y, SpectatorUiManager::kBannerHiddenHeight);
    WaitForFirstTarget();
    // The local player is already dead, so killing the rest of CT ends the round with a win for T.
    WipeOut(Team::CT);
    StepSeconds(0.4f + SpectatorUiManager::kBannerTime + 0.05f);
    EXPECT_EQ(TextOf(Spectator()->teamWinsText), "T team wins!");
    EXPECT_EQ(Spectator()->teamWinsText->GetColor(), Colors::teamOrange);
    EXPECT_FLOAT_EQ(banner->AnchoredPosition().y, -60);

    StepSeconds(2.5f);  // the round-end board replaces the spectator screen
    ASSERT_EQ(Sets(), std::vector<std::string>{"roundEndsUi"});
    EXPECT_FALSE(SpectatorUiManager::IsSpectating());
    EXPECT_EQ(Aim(), nullptr);
    EXPECT_EQ(Find<SpectatorCam>(), nullptr);
}

TEST_F(PanelsSpectatorTest, TheCameraSitsBehindAndAboveTheHeadEasingNearAndJumpingFar) {
    CharacterBehaviour* bot = Body(FirstAlive(Team::T));
    ASSERT_NE(bot, nullptr);
    bot->GetTransform()->SetEulerAngles({0, 90, 0});  // facing +X
    auto* cam = engine::GameObject::Create("cam")->AddComponent<SpectatorCam>();
    engine::Transform* t = cam->GetTransform();
    // A full second turns the camera all the way: pitched 10 degrees down, facing the head's way;
    // the second frame places it 1 m behind and 0.3 m above in its own frame.
    cam->Follow(*bot, 1);
    cam->Follow(*bot, 1);
    // Pitched 10 degrees down and facing +X, forward is (0.9848, -0.1736, 0) and up is (0.1736,
    // 0.9848, 0). One metre back plus 0.3 m up gives x = -0.9848 + 0.0521 = -0.9327 and y = 0.1736
    // + 0.2954, about 0.4691.
    const Vector3 behindAndAbove{-0.9327f, 0.4691f, 0};
    ExpectNear(t->Position() - bot->head->Position(), behindAndAbove);
    ExpectNear(t->Forward(), {0.9848f, -0.1736f, 0});

    struct Move {
        const char* name;
        Vector3 by;
        float fraction;  // of the way to the new place covered in one 0.02 s frame
    } moves[] = {{"near: eases by dt x posSpeed", {0, 0, 0.4f}, 0.2f}, {"far: jumps", {0, 0, 5}, 1}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        Vector3 before = t->Position();
        bot->GetTransform()->SetPosition(bot->GetTransform()->Position() + m.by);
        Vector3 goal = bot->head->Position() + behindAndAbove;
        cam->Follow(*bot, 0.02f);
        ExpectNear(t->Position(), before + (goal - before) * m.fraction);
    }
}

}  // namespace
}  // namespace kestrel
