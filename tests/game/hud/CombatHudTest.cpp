/*
 * Checks the combat HUD by starting matches and comparing what the interface objects show with the
 * weapons, players and records behind them. A parameterised suite checks the layout in classic and
 * gun game, each with touch and desktop input, while a second fixture follows a classic match
 * through scoping, death, shots, a reload, a weapon switch and kills. The crosshair and ammo tests
 * change the match, step frames and then read, because the HUD catches up on a frame. Weapon
 * pictures are compared pixel by pixel with their source, since the HUD shows a recoloured
 * version.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/PictureLoader.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/foundation/GameInfo.h"
#include "game/hud/controls/Control.h"
#include "game/hud/controls/ScreenHelper.h"
#include "game/hud/feed/KillInfoItem.h"
#include "game/hud/feed/KillsListManager.h"
#include "game/hud/panels/AmmoTextManager.h"
#include "game/hud/scope/Crosshair.h"
#include "game/hud/scope/ImageWeapon.h"
#include "game/hud/scope/SniperScopeManager.h"
#include "tests/game/hud/PanelsMatch.h"

namespace kestrel {
namespace {

using engine::GameObject;
using engine::Rect;

// Both sizes are odd, so the screen centre falls on a half pixel: 333.5 by 187.5.
constexpr int kScreenWidth = 667;
constexpr int kScreenHeight = 375;

std::shared_ptr<engine::Sprite> PictureOf(const WeaponInfo& weapon) {
    return PictureLoader::Load(std::string(content::icons::kWeaponsFolder) + weapon.id);
}

Rect RectOf(const GameObject& go) {
    return go.GetComponent<engine::RectTransform>()->WorldRect();
}

// The HUD shows a weapon picture as a light shape of the same outline: light where the picture is
// seen, clear where it is clear.
void ExpectSilhouetteOf(const std::shared_ptr<engine::Sprite>& shown, const std::shared_ptr<engine::Sprite>& picture) {
    // A failed ASSERT leaves only this helper, not the test that called it. The null and size
    // checks come first because the loop reads both textures at the same coordinates.
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(picture, nullptr);
    const engine::Texture& a = *shown->GetTexture();
    const engine::Texture& b = *picture->GetTexture();
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    int seen = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const engine::Color from = b.GetPixel(x, y), to = a.GetPixel(x, y);
            ASSERT_NEAR(to.a, from.a, 1e-3f) << x << "," << y;
            // Pixels less than half opaque have their alpha compared but not their colour, as they
            // add little to the visible shape.
            if (from.a < 0.5f) continue;
            ++seen;
            ASSERT_GE(std::min({to.r, to.g, to.b}), 0.75f) << x << "," << y;
        }
    // More than a twentieth of the picture has to be solid; otherwise two blank textures would
    // pass as equal. For 200 by 100 pixels that means more than 1000.
    EXPECT_GT(seen, b.Width() * b.Height() / 20);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x 100 and one starting at 100 are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// ---- both game interfaces, with touch and with desktop input --------------------------------

struct SetCase {
    GameMode mode;
    bool desktop;
};

// GoogleTest picks this function up by its name and argument type and uses it to print the
// parameter in failure messages.
void PrintTo(const SetCase& c, std::ostream* out) {
    *out << (c.mode == GameMode::GunGame ? "gun game" : "classic") << (c.desktop ? ", desktop" : ", touch");
}

class CombatHudSetsTest : public test::MatchSceneTest, public ::testing::WithParamInterface<SetCase> {
protected:
    void SetUp() override {
        drawn = true;  // the weapon card shows the weapon's picture
        MatchSceneTest::SetUp();
        // The input kind and the screen size are in place before the match starts, and two frames
        // run after it before a test reads the interface.
        Character::SetDesktopInput(GetParam().desktop);
        engine::UiSystem::Get().SetScreenSize(kScreenWidth, kScreenHeight);
        ScreenHelper::Forget();
        StandingBots();
        if (GetParam().mode == GameMode::GunGame) StartGunGame(Team::CT);
        else StartMatch(Team::CT);
        StepFrames(2);
    }
};

TEST_P(CombatHudSetsTest, TheCrosshairIsCentredAndTheWeaponCardLeavesTheControlsFree) {
    auto* crosshair = engine->FindObjectOfType<Crosshair>();
    ASSERT_NE(crosshair, nullptr);
    EXPECT_TRUE(crosshair->IsShown());
    const Rect mark = RectOf(*crosshair->picture);
    EXPECT_NEAR(mark.Center().x, kScreenWidth / 2.f, 0.5f);
    EXPECT_NEAR(mark.Center().y, kScreenHeight / 2.f, 0.5f);
    EXPECT_EQ(crosshair->picture->GetComponent<engine::Image>()->GetSprite(),
              PictureLoader::Load(content::icons::kCrosshair));

    auto* card = engine->FindObjectOfType<AmmoTextManager>();
    ASSERT_NE(card, nullptr);
    WeaponBehaviour* weapon = Player()->GetEquippedWeapon();
    ASSERT_NE(weapon, nullptr);
    // No shot has been fired yet, so the card is expected to show the weapon's full count.
    EXPECT_EQ(card->ammoText->GetText(), AmmoTextManager::AmmoText(weapon->GetAmmunitionTotal()));
    engine::Image* body = card->GetComponent<ImageWeapon>()->imageWeaponBody.Get();
    EXPECT_TRUE(body->GetGameObject()->ActiveInHierarchy());
    ExpectSilhouetteOf(body->GetSprite(), PictureOf(*weapon->weaponInfo));

    const Rect cardRect = RectOf(*card->GetGameObject());
    EXPECT_TRUE(cardRect.xMin() >= 0 && cardRect.yMin() >= 0 && cardRect.xMax() <= kScreenWidth &&
                cardRect.yMax() <= kScreenHeight);
    // These names are listed by hand; the names of the movable controls are added from the enum,
    // so a new control below kControlCount is covered without a change here.
    std::vector<std::string> others = {"BombButton", "DefuseButton", "UseScope", "Health", "Armor", "Level"};
    for (int i = 0; i < kControlCount; ++i) others.emplace_back(ControlName(static_cast<Control>(i)));
    int checked = 0;
    // The argument includes inactive objects, so a control that is hidden at the moment must not
    // lie under the card either.
    for (auto* rect : engine->FindObjectsOfType<engine::RectTransform>(true)) {
        GameObject* go = rect->GetGameObject();
        if (std::find(others.begin(), others.end(), go->Name()) == others.end()) continue;
        ++checked;
        EXPECT_FALSE(Overlap(cardRect, rect->WorldRect())) << "the weapon card covers " << go->Name();
    }
    // Guards the loop above: if objects were renamed and few names matched, the overlap checks
    // would pass without testing much.
    EXPECT_GE(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Sets, CombatHudSetsTest,
                         ::testing::Values(SetCase{GameMode::Classic, false}, SetCase{GameMode::Classic, true},
                                           SetCase{GameMode::GunGame, false}, SetCase{GameMode::GunGame, true}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them to be unique, so the PrintTo text with its
                             // spaces and commas cannot be reused.
                             return std::string(info.param.mode == GameMode::GunGame ? "GunGame" : "Classic") +
                                    (info.param.desktop ? "Desktop" : "Touch");
                         });

// ---- a classic match ------------------------------------------------------------------------

class CombatHudTest : public test::PanelsMatch {
protected:
    void SetUp() override {
        drawn = true;  // the ammo card and the feed show weapon pictures
        PanelsMatch::SetUp();
    }
    // This and the next helper search again at each call, so a test does not hold on to an object
    // from a set of panels that has since been replaced.
    Crosshair* Mark() const { return Find<Crosshair>(); }
    AmmoTextManager* Ammo() const { return Find<AmmoTextManager>(); }
    std::string AmmoShown() const { return TextOf(Ammo()->ammoText); }
    // Takes the last child line as the newest one, and gives null while the feed is empty.
    KillInfoItem* LastLine() const {
        auto lines = KillsListManager::get()->GetGameObject()->GetComponentsInChildren<KillInfoItem>();
        return lines.empty() ? nullptr : lines.back();
    }
};

TEST_F(CombatHudTest, TheCrosshairHidesWhileScopedAndWhenThePlayerDies) {
    StepFrames(1);
    ASSERT_NE(Mark(), nullptr);
    auto* scope = SniperScopeManager::get();
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(Mark()->IsShown());
    EXPECT_FALSE(scope->sniperScope->ActiveSelf());

    // Without a local body (before the spawn) there is nothing to aim with.
    const engine::Ref<Character> body = PlayerHolder::Get().player;
    // Only the reference is emptied. The body stays in the scene, and the saved copy puts it back
    // a few lines below.
    PlayerHolder::Get().player = engine::Ref<Character>();
    StepFrames(1);
    EXPECT_FALSE(Mark()->IsShown());
    PlayerHolder::Get().player = body;
    StepFrames(1);
    EXPECT_TRUE(Mark()->IsShown());

    scope->ChangeScopeState(1);
    StepFrames(1);
    EXPECT_TRUE(scope->sniperScope->ActiveSelf());
    EXPECT_FALSE(Mark()->IsShown()) << "the scope overlay has its own lines";
    scope->ChangeScopeState(0);
    StepFrames(1);
    EXPECT_TRUE(Mark()->IsShown());

    // Actor 0 is the local player, killed here by a living opponent.
    Kill(0, FirstAlive(Team::T));
    StepFrames(2);
    ASSERT_EQ(Sets(), std::vector<std::string>{"spectatorUi"});
    // Inactive crosshairs are searched too, since the combat panels may be switched off by now.
    // The check also holds if no crosshair is left.
    for (Crosshair* mark : engine->FindObjectsOfType<Crosshair>(true)) EXPECT_FALSE(mark->IsShown());
}

TEST_F(CombatHudTest, TheAmmoFollowsShotsAReloadAndASwitch) {
    StepFrames(1);
    WeaponBehaviour* pistol = Player()->GetEquippedWeapon();
    ASSERT_NE(pistol, nullptr);
    const int capacity = pistol->GetAmmunitionTotal();
    // A magazine this large leaves room between one shot and a quarter: with 8 rounds, 7 is still
    // normal and 2 is low.
    ASSERT_GE(capacity, 8);
    EXPECT_EQ(AmmoShown(), AmmoTextManager::AmmoText(capacity));
    EXPECT_EQ(Ammo()->ammoText->GetColor(), AmmoTextManager::kNormalColor);

    pistol->Fire(1);
    StepFrames(1);
    EXPECT_EQ(AmmoShown(), AmmoTextManager::AmmoText(capacity - 1));
    // Down to a quarter of the magazine: tinted.
    while (pistol->GetAmmunitionCurrent() * 4 > capacity) pistol->Fire(1);
    // The loop compares whole numbers, so nothing is rounded: with 20 rounds it goes on at 6 (24
    // is above 20) and stops at 5. It ends only because Fire takes a round on each call, even with
    // no frame in between.
    StepFrames(1);
    EXPECT_EQ(AmmoShown(), AmmoTextManager::AmmoText(pistol->GetAmmunitionCurrent()));
    EXPECT_EQ(Ammo()->ammoText->GetColor(), AmmoTextManager::kLowColor);

    Player()->FillAmmunition(0);  // what the reload's animation event does
    StepFrames(1);
    EXPECT_EQ(AmmoShown(), AmmoTextManager::AmmoText(capacity));
    EXPECT_EQ(Ammo()->ammoText->GetColor(), AmmoTextManager::kNormalColor);

    auto rifle = WeaponsHolder::GetWeaponById("rifle1");
    ASSERT_NE(rifle, nullptr);
    static_cast<Inventory*>(Player()->GetInventory())->AddWeapon(rifle, true, true);
    // The switch takes time, so frames run for a second and a half first. The assert on weaponInfo
    // below stops the test if the new rifle is not in hand by then.
    StepSeconds(1.5f);
    WeaponBehaviour* held = Player()->GetEquippedWeapon();
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->weaponInfo, rifle);
    EXPECT_EQ(AmmoShown(), AmmoTextManager::AmmoText(held->GetAmmunitionTotal()));
    ExpectSilhouetteOf(Ammo()->GetComponent<ImageWeapon>()->imageWeaponBody->GetSprite(), PictureOf(*rifle));
}

TEST_F(CombatHudTest, EachKillFeedLineShowsTheWeaponThatKilled) {
    auto ct = Side(Team::CT), t = Side(Team::T);
    // The first CT is the local player, and the next two die in the cases below. On the other side
    // the first bot dies and the second one kills, which is why three and two are needed.
    ASSERT_GE(ct.size(), 3u);
    ASSERT_GE(t.size(), 2u);
    // The local player is the first of CT.
    const int tBot = t[0]->actorId;
    // A killer of -1 stands for the world, which holds no weapon.
    struct Case {
        int killer, victim;
        bool headshot;
    } cases[] = {{0, tBot, false}, {t[1]->actorId, ct[1]->actorId, true}, {-1, ct[2]->actorId, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killer);
        // Read before the kill, so the expected weapon is the one the killer held at that moment.
        std::shared_ptr<WeaponInfo> held = c.killer == -1 ? nullptr : KillsListManager::HeldWeapon(c.killer);
        if (c.killer == -1) {
            Teleport(c.victim, {0, -60, 0});  // a fall: the world kills
            StepFrames(2);
        } else {
            ASSERT_NE(held, nullptr);
            Kill(c.victim, c.killer, c.headshot);
        }
        ASSERT_TRUE(Record(c.victim)->dead);
        KillInfoItem* line = LastLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->killed->GetText(), Record(c.victim)->nickname);
        EXPECT_EQ(line->headshot->ActiveSelf(), c.headshot);
        // A kill by the world has no weapon, so the picture is hidden, and the name stays hidden
        // as well.
        EXPECT_EQ(line->weapon->GetGameObject()->ActiveSelf(), held != nullptr);
        EXPECT_EQ(line->weaponInfo, held);
        if (held) {
            // The feed's own PictureOf returns the sprite it shows, which must be the very same
            // object. The helper of the same name in this file loads the source picture for the
            // outline check.
            EXPECT_EQ(line->weapon->GetSprite(), KillsListManager::get()->PictureOf(*held));
            ExpectSilhouetteOf(line->weapon->GetSprite(), PictureOf(*held));
        }
        EXPECT_FALSE(line->weaponName->GetGameObject()->ActiveSelf());
    }

    // A weapon without a picture is named instead.
    auto prototype = std::make_shared<WeaponInfo>();
    prototype->id = "prototype";
    prototype->weaponName = "Proto";
    engine::LogCapture log;
    // The line is added directly, without a kill, so the record of a bot that is already dead can
    // serve as the victim again.
    KillInfoItem* line = KillsListManager::get()->AddInfo(*Record(0), *Record(tBot), false, prototype);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->weapon->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(line->weaponName->GetGameObject()->ActiveSelf());
    EXPECT_EQ(line->weaponName->GetText(), "Proto");
}

}  // namespace
}  // namespace kestrel
