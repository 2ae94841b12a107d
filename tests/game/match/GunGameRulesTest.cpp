/*
 * Plays gun-game matches and checks the weapon ladder, respawns, the interface and the end of the
 * match. The fixture starts a match with the player as actor 0 on CT; tests set a record's kills
 * just below a threshold, let a real kill cross it and then look at the record, the inventory or
 * the scene. Deaths and the end of the match run on timers, so many checks come in pairs, one
 * shortly before the moment and one shortly after. A respawn creates a new body, so bodies and
 * inventories have to be fetched again after one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/bots/Bot.h"
#include "game/bots/BotTemplate.h"
#include "game/catalogue/MapsManager.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/body/Character.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/foundation/views/MatchHudViews.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/LoadingManager.h"
#include "game/match/UiSpawner.h"
#include "game/match/gungame/BotsGunGameRoundManager.h"
#include "game/match/gungame/GGLevelsManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

// Stands in for the HUD's bar over the spectator view; the rules find it by its type name.
class GunGameTopBarManager : public engine::Behaviour {};

// Notes the level refreshes the rules ask of the interface.
class LevelViews : public engine::Behaviour, public ILevelView, public INewLevelView {
public:
    void UpdateLevelText() override { ++levelTexts; }
    void ShowNewLevelText() override { ++banners; }
    // The test sets both to zero before a kill, so they count what that one kill caused.
    int levelTexts = 0, banners = 0;
};

class GunGameRulesTest : public test::MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        StartGunGame(Team::CT);
        ASSERT_NE(GunGameRules(), nullptr);
    }
    // Gives null for a missing body and also for an inventory of another type, so callers assert
    // before they use it.
    static Inventory* InventoryOf(CharacterBehaviour* body) {
        return body ? dynamic_cast<Inventory*>(body->GetInventory()) : nullptr;
    }
    // Any missing link, from body to weapon record, gives an empty string, so a comparison with a
    // weapon id fails instead of crashing.
    static std::string EquippedId(CharacterBehaviour* body) {
        Inventory* inventory = InventoryOf(body);
        WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
        return weapon && weapon->weaponInfo ? weapon->weaponInfo->id : "";
    }
    // Kills and level as if `kills` had been scored.
    void SetKills(int actorId, int kills) {
        // Writes the record only: no weapon is handed out and no rule runs. With 8 kills the level
        // becomes 3, and the next real kill makes it 9 and level 4.
        Record(actorId)->kills = kills;
        Record(actorId)->ggLevel = GGLevelsManager::GetLevelByKills(kills);
    }
    std::string InterfaceName() const {
        engine::Transform* spawner = UiSpawner::get()->GetTransform();
        // Skips children that are destroyed but still listed, so the name is that of the interface
        // in use.
        for (engine::Transform* child : spawner->Children())
            if (child->GetGameObject()->IsAlive()) return child->GetGameObject()->Name();
        return "";
    }
    // Map::Result enters the stack when the change is requested, before the scene itself changes,
    // so this counts requests and can be 1 while InResults() is still false.
    static long ResultLoads() {
        const auto& stack = LoadingManager::ScenesStack();
        return std::count(stack.begin(), stack.end(), Map::Result);
    }
    bool InResults() const {
        return engine->ActiveSceneBuildIndex() == MapsManager::GetSceneIndexOfMap(Map::Result);
    }
};

TEST_F(GunGameRulesTest, EveryoneStartsOnLevelOneWithItsWeapon) {
    // Six points a side: the player and five mates on CT, six bots on T.
    EXPECT_EQ(Side(Team::CT).size(), 6u);
    EXPECT_EQ(Side(Team::T).size(), 6u);
    EXPECT_EQ(Roster()->GetCharacters().size(), 12u);
    EXPECT_EQ(InterfaceName(), "gunGameUi");
    EXPECT_EQ(EquippedId(Player()), "smg1");
    EXPECT_EQ(EquippedId(Body(Side(Team::T)[0]->actorId)), "smg1");
}

TEST_F(GunGameRulesTest, EveryKillOfALiveKillerHandsOutTheLevelsWeapon) {
    const struct {
        const char* name;
        int killsBefore;
        int holdingLevel;  // the ladder weapon in the player's hands before the kill
        int levelAfter;
        const char* handedOut;  // none when the kill adds no weapon
    } cases[] = {
        {"a kill on level 1 keeps its weapon", 0, 1, 1, nullptr},
        {"every third kill moves up with the new level's weapon", 2, 1, 2, "smg2"},
        {"a kill without a level change still hands out the level's weapon", 4, 1, 2, "smg2"},
        {"the rifle levels hand out the rifles", 17, 6, 7, "rifle2"},
        {"kill 45 passes the last level and hands out nothing", 44, 15, 16, nullptr},
    };
    auto victims = Side(Team::T);
    // Each case uses up one victim, as a killed bot needs two seconds to come back.
    ASSERT_GE(victims.size(), std::size(cases));
    Inventory* inventory = InventoryOf(Player());
    ASSERT_NE(inventory, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        // The cases run on one body in one match, so kills and level are forced anew while weapons
        // and coins pile up.
        SetKills(0, c.killsBefore);
        // The weapon in hand may differ from the record's level on purpose. With 4 kills the
        // record says level 2 while the player holds the level 1 weapon, so the fifth kill has to
        // hand out smg2 without a level change.
        auto holding = GGLevelsManager::GetWeaponByLevel(c.holdingLevel);
        if (!inventory->GetEquipped() || inventory->GetEquipped()->weaponInfo != holding) {
            inventory->AddWeapon(holding, false, false);
            // AddWeapon puts the new weapon at the back, so its index is the count minus one.
            inventory->Equip(inventory->GetWeaponsCount() - 1);
        }
        // Counted after the setup above, which may itself have added a weapon.
        int carried = inventory->GetWeaponsCount();
        int coins = Record(0)->coins;
        Kill(victims[i]->actorId, 0, true);
        EXPECT_EQ(Record(0)->kills, c.killsBefore + 1);
        EXPECT_EQ(Record(0)->ggLevel, c.levelAfter);
        EXPECT_EQ(Record(0)->coins, coins + 400);
        EXPECT_EQ(victims[i]->deaths, 1);
        EXPECT_TRUE(victims[i]->dead);
        if (c.handedOut) {
            // Asserted first, so that back() below is the weapon this kill added and not an older
            // one.
            ASSERT_EQ(inventory->GetWeaponsCount(), carried + 1);
            EXPECT_EQ(inventory->weapons.back()->weaponInfo->id, c.handedOut);
            // Into the hands through the body's equip sequence.
            StepSeconds(1);
            EXPECT_EQ(EquippedId(Player()), c.handedOut);
        } else {
            EXPECT_EQ(inventory->GetWeaponsCount(), carried);
        }
    }
    // SetKills leaves headshots alone, so they add up to one for each case.
    EXPECT_EQ(Record(0)->headshots, static_cast<int>(std::size(cases)));
}

TEST_F(GunGameRulesTest, EveryKillRefreshesTheLevelTextAndOnlyThePlayersLevelUpShowsTheBanner) {
    // The rules get no reference to this object; they have to find it in the scene through the
    // view interfaces.
    auto* views = engine::GameObject::Create("views")->AddComponent<LevelViews>();
    const int bot = Side(Team::CT)[1]->actorId;
    const struct {
        const char* name;
        int killer, killsBefore;
        bool banner;
    } cases[] = {
        {"the player's kill on the same level", 0, 0, false},
        {"the player's level-up", 0, 2, true},
        {"a bot's level-up", bot, 2, false},
    };
    auto victims = Side(Team::T);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        SetKills(c.killer, c.killsBefore);
        views->levelTexts = views->banners = 0;
        Kill(victims[i]->actorId, c.killer);
        // A lower bound only: the text may refresh more than once for a kill, whereas the banner
        // count is exact.
        EXPECT_GE(views->levelTexts, 1);
        EXPECT_EQ(views->banners, c.banner ? 1 : 0);
    }
}

TEST_F(GunGameRulesTest, ABotSwitchesToItsNewLevelsWeaponAndADeadKillerOnlyClimbs) {
    int bot = Side(Team::T)[0]->actorId;
    // The kill below is the ninth: 9 / 3 + 1 = 4.
    SetKills(bot, 8);
    Kill(Side(Team::CT)[1]->actorId, bot);
    EXPECT_EQ(Record(bot)->ggLevel, 4);
    // Checked without a step in time: a bot has the new weapon in hand at once, while the player's
    // goes through the equip sequence.
    EXPECT_EQ(EquippedId(Body(bot)), "smg4");

    int deadKiller = Side(Team::T)[1]->actorId;
    Kill(deadKiller, Side(Team::CT)[2]->actorId);
    // Set after the death, so the third kill is scored without a body and raises the level alone.
    SetKills(deadKiller, 2);
    Kill(Side(Team::CT)[3]->actorId, deadKiller);
    EXPECT_EQ(Record(deadKiller)->ggLevel, 2);
    // Its next body takes up the level's weapon.
    StepSeconds(2.1f);
    ASSERT_NE(Body(deadKiller), nullptr);
    // The weapon follows the level reached while dead, not the one held at death.
    EXPECT_EQ(EquippedId(Body(deadKiller)), "smg2");
}

TEST_F(GunGameRulesTest, AnUnknownKillerCreditsNobodyInTheRoster) {
    size_t size = Roster()->GetPlayersData().size();
    auto totalKills = [this] {
        int n = 0;
        for (const auto& r : Roster()->GetPlayersData()) n += r->kills;
        return n;
    };
    int victim = Side(Team::T)[0]->actorId;
    // No record has the id -1. The victim's death still counts, but no kill is credited and no
    // record is created for the killer.
    Kill(victim, -1);
    EXPECT_EQ(Roster()->GetPlayersData().size(), size);
    EXPECT_EQ(totalKills(), 0);
    EXPECT_EQ(Record(victim)->deaths, 1);
    EXPECT_FALSE(GunGameRules()->CheckEndGame());
    StepSeconds(2.1f);
    EXPECT_NE(Body(victim), nullptr) << "a fall still respawns";
}

TEST_F(GunGameRulesTest, BotsComeBackAfterTwoSecondsEvenWhileTheirSideIsStillClaimed) {
    // Right after the start every point of the side is claimed for 3 s.
    int bot = Side(Team::T)[0]->actorId;
    Kill(bot, 0);
    // Stops at 1.95 seconds, and the next step goes to 2.05, so the respawn must fall in the tenth
    // of a second around two.
    StepSeconds(1.95f);
    EXPECT_EQ(Body(bot), nullptr);
    StepSeconds(0.1f);
    ASSERT_NE(Body(bot), nullptr);
    EXPECT_FALSE(Record(bot)->dead);
}

TEST_F(GunGameRulesTest, ARespawnedBotTakesBackTheWeaponsItNeverDrew) {
    int bot = Side(Team::T)[0]->actorId;
    Inventory* before = InventoryOf(Body(bot));
    ASSERT_NE(before, nullptr);
    // A Ref turns false once its object is destroyed, which lets the test see what became of the
    // weapon after the body is gone.
    engine::Ref<WeaponBehaviour> drawn(before->GetEquipped());
    // Collected before the kill, because the inventory belongs to the body that is about to die.
    std::vector<engine::Ref<WeaponBehaviour>> undrawn;
    for (const auto& w : before->weapons)
        if (w && w.Get() != drawn.Get()) undrawn.emplace_back(w.Get());
    ASSERT_FALSE(undrawn.empty());

    Kill(bot, 0);
    StepSeconds(2.1f);
    CharacterBehaviour* body = Body(bot);
    Inventory* after = InventoryOf(body);
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(drawn) << "the drawn weapon went with the corpse";
    auto order = BotTemplate::InventoryOrder();
    // The drawn weapon is lost with the corpse, so a full set in template order means that a new
    // one took its place.
    ASSERT_EQ(after->weapons.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        WeaponBehaviour* w = after->weapons[i].Get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->weaponInfo->id, order[i]->id) << i;
        auto* weapon = dynamic_cast<Weapon*>(w);
        ASSERT_NE(weapon, nullptr);
        // A weapon taken over from the old body has to point to the new one as its carrier.
        EXPECT_EQ(weapon->GetCarrier(), body) << order[i]->id;
        EXPECT_TRUE(weapon->IsFull()) << order[i]->id;
    }
    for (const auto& w : undrawn) {
        ASSERT_TRUE(w) << "an undrawn weapon outlives its body";
        EXPECT_TRUE(after->HasWeapon(w->weaponInfo)) << w->weaponInfo->id;
        // Compares objects, not ids: the very same weapon must be in the new inventory, and only
        // once, so it was neither replaced nor added twice.
        EXPECT_EQ(std::count_if(after->weapons.begin(), after->weapons.end(),
                                [&](const auto& r) { return r.Get() == w.Get(); }),
                  1)
            << w->weaponInfo->id;
    }
}

TEST_F(GunGameRulesTest, ThePlayerComesBackAfterTwoAndAQuarterSecondsInAFreshInterface) {
    // Nine kills mean level 4, which is why the new body must end up with smg4.
    SetKills(0, 9);
    Kill(0, Side(Team::T)[0]->actorId);
    ASSERT_EQ(InterfaceName(), "spectatorUi");
    engine::GameObject* spectator = UiSpawner::get()->GetTransform()->GetChild(0)->GetGameObject();
    // Hung below the spectator interface, where the rules can find it by type and remove it ahead
    // of its parent.
    engine::Ref<GunGameTopBarManager> topBar(engine::GameObject::Create("ggTopBar", spectator->GetTransform())
                                                 ->AddComponent<GunGameTopBarManager>());

    // The steps stop at 2.05, 2.20 and 2.30 seconds. The top bar is gone at the first, the player
    // is still missing at the second and back at the third.
    StepSeconds(2.05f);
    EXPECT_FALSE(topBar) << "the spectator's top bar goes first";
    EXPECT_EQ(InterfaceName(), "spectatorUi");
    EXPECT_EQ(Player(), nullptr);
    StepSeconds(0.15f);
    EXPECT_EQ(Player(), nullptr);
    StepSeconds(0.1f);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(InterfaceName(), "gunGameUi");
    EXPECT_FALSE(Record(0)->dead);
    // The new body gets two more frames before its weapon is checked.
    StepFrames(2);
    EXPECT_EQ(EquippedId(Player()), "smg4") << "the new body holds the level's weapon";
}

TEST_F(GunGameRulesTest, TwoKillsPastTheLadderEndTheMatchOnceTwoSecondsLater) {
    // A leftover that must survive, since gun game hands over the roster and does not touch the
    // win counts.
    GameResultsHolder::Get().blueWinsCount = 3;  // from an earlier classic match
    int ctBot = Side(Team::CT)[1]->actorId;
    int tBot = Side(Team::T)[0]->actorId;
    // Both killers stand one kill below 45, so two kills in a row meet the end condition, yet the
    // results may be requested only once.
    SetKills(ctBot, 44);
    SetKills(tBot, 44);
    Kill(Side(Team::T)[1]->actorId, ctBot);
    Kill(0, tBot);  // the player dies as the match ends
    EXPECT_TRUE(GunGameRules()->CheckEndGame());

    StepSeconds(1.9f);
    EXPECT_FALSE(GunGameRules()->IsGameEnded());
    StepSeconds(0.2f);
    EXPECT_TRUE(GunGameRules()->IsGameEnded());
    EXPECT_EQ(ResultLoads(), 1);
    // The holder shares the roster's records: the vectors compare pointers.
    EXPECT_EQ(GameResultsHolder::Get().playersDatas, Roster()->GetPlayersData());
    EXPECT_EQ(GameResultsHolder::Get().blueWinsCount, 3);
    // Now 2.35 seconds after the player's death, past the 2.25 a respawn takes, while the loading
    // overlay is still filling.
    StepSeconds(0.25f);
    EXPECT_NE(Player(), nullptr) << "the respawn comes before the results";
    EXPECT_FALSE(InResults());

    StepSeconds(1.5f);
    EXPECT_TRUE(InResults());
    EXPECT_EQ(ResultLoads(), 1);
}

}  // namespace
}  // namespace kestrel
