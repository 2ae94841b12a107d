/*
 * Follows a spray through the game's data: its prices, the owned stock, the spray stored for each
 * detail of a weapon, the painting of that weapon and the random draw from a case. Most tests
 * register sprays by hand and then compare the exact JSON in the store, so a change of field names
 * or order fails here. Restart swaps the engine but keeps the store, which shows what is really
 * saved and what was only in memory.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/time/Random.h"
#include "game/sprays/AppliedSpraysDataManager.h"
#include "game/sprays/CaseRarity.h"
#include "game/sprays/OwnedSpraysDataManager.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/sprays/SprayDraw.h"
#include "game/sprays/SprayPaint.h"
#include "tests/game/sprays/SpraysFixture.h"

namespace kestrel::test {
namespace {

using Stock = OwnedSpraysDataManager;

// The sell prices fit price divided by 1500, rounded down and held between 1 and 10000: 9000 gives
// 6, 800 gives 1 and 30000000 stops at 10000. A gPrice sells for half, rounded down with no lower
// limit, so 55 gives 27 and 1 gives 0. Its sort score is 100000 plus the gPrice, which puts it
// above sprays with ordinary prices.
TEST(SprayInfoTest, SellPriceAndSortScore) {
    struct Case {
        int price, gPrice, sell, score;
    };
    for (const Case& c : {Case{9000, 0, 6, 9000}, Case{800, 0, 1, 800}, Case{1499, 0, 1, 1499},
                          Case{15000, 0, 10, 15000}, Case{0, 55, 27, 100055}, Case{0, 1, 0, 100001},
                          Case{30000000, 0, 10000, 30000000}}) {
        SprayInfo spray;
        spray.price = c.price;
        spray.gPrice = c.gPrice;
        EXPECT_EQ(spray.GetSellPrice(), c.sell) << c.price << "/" << c.gPrice;
        EXPECT_EQ(spray.GetSortScore(), c.score) << c.price << "/" << c.gPrice;
    }
}

TEST_F(SpraysTest, AppendingTwiceCountsTwoAndRemovingTwiceAnnouncesZero) {
    auto camo = AddSpray("camo", 800, 0);
    // The listener has to exist before the first append, since four changes are expected in its
    // list.
    StockListener& listener = Listen();
    Stock::AppendOwnedSprayInfo(*camo);
    Stock::AppendOwnedSprayInfo(*camo);
    ASSERT_EQ(Stock::GetOwnedSprays().size(), 1u);
    EXPECT_EQ(Stock::GetOwnedSprayData("camo")->count, 2);
    EXPECT_TRUE(Stock::RemoveOwnedSprayInfo(*camo));
    EXPECT_TRUE(Stock::RemoveOwnedSprayInfo(*camo));
    // At zero the entry is removed, not kept with a count of 0, though the listener still hears
    // that zero.
    EXPECT_FALSE(Stock::GetOwnedSprayData("camo"));
    ASSERT_EQ(listener.heard.size(), 4u);
    EXPECT_EQ(listener.heard[1].count, 2);
    EXPECT_EQ(listener.heard[3].count, 0);
    EXPECT_EQ(listener.heard[3].sprayId, "camo");
    // Not owned any more: nothing to take, nothing announced.
    EXPECT_FALSE(Stock::RemoveOwnedSprayInfo(*camo));
    EXPECT_EQ(listener.heard.size(), 4u);
    // An emptied stock is written as an empty list; the key itself stays.
    EXPECT_EQ(store->GetString(Stock::kPrefOwnedSprays), R"({"data":[]})");
}

TEST_F(SpraysTest, TheStockSurvivesARestartWithItsCountsAndOrder) {
    auto b = AddSpray("b_spray", 800, 0), a = AddSpray("a_spray", 0, 20);
    Stock::AppendOwnedSprayInfo(*b);
    Stock::AppendOwnedSprayInfo(*a);
    Stock::AppendOwnedSprayInfo(*b);
    // A second copy raises the count in place, so b_spray keeps its first position although it was
    // also added last.
    EXPECT_EQ(store->GetString(Stock::kPrefOwnedSprays),
              R"({"data":[{"sprayId":"b_spray","count":2},{"sprayId":"a_spray","count":1}]})");
    // The hand-registered sprays go with the old engine, so the stock must load from its ids and
    // counts alone, without the catalogue.
    Restart();
    auto owned = Stock::GetOwnedSprays();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0].sprayId, "b_spray");
    EXPECT_EQ(owned[0].count, 2);
    EXPECT_EQ(owned[1].sprayId, "a_spray");
    // Counts copies, not kinds: 2 and 1 make 3.
    EXPECT_EQ(Stock::GetOwnedCount(), 3);
}

// Text that is not a stock at all keeps nothing, while a list with bad entries loses just those.
// In the third case the numeric id and the count of 0 both fall away and only camo stays.
TEST_F(SpraysTest, AStoredStockThatDoesNotReadIsKeptAsideWithAnErrorAndTheGoodEntriesStay) {
    struct Case {
        const char* text;
        int kept;
        const char* error;
    };
    for (const Case& c : {
             Case{"{\"data\":[{\"sprayId\":", 0, "pref_owned_sprays: not JSON"},
             Case{"[1,2]", 0, "pref_owned_sprays: no \"data\" list"},
             Case{R"({"data":[{"sprayId":"camo","count":2},{"sprayId":7},{"sprayId":"x","count":0}]})", 1,
                  "pref_owned_sprays: /data/1: not a spray"},
         }) {
        // A new engine makes the stock read the store again instead of using what the previous
        // case loaded.
        Restart();
        store->SetString(Stock::kPrefOwnedSprays, c.text);
        // Removed so that text set aside by the previous case cannot satisfy the check below.
        store->DeleteKey(Stock::kPrefUnreadable);
        engine::LogCapture log;
        EXPECT_EQ(static_cast<int>(Stock::GetOwnedSprays().size()), c.kept) << c.text;
        bool named = false;
        for (const auto& line : log.Lines()) named = named || line.find(c.error) != std::string::npos;
        EXPECT_TRUE(named) << c.text;
        // The next change overwrites the stock; the broken text is still in the store.
        Stock::AppendOwnedSprayInfo(*AddSpray("dots", 500, 0));
        EXPECT_EQ(store->GetString(Stock::kPrefUnreadable), c.text);
        // The new spray is added to the entries that survived, so it makes one more than were
        // kept.
        EXPECT_EQ(static_cast<int>(Stock::GetOwnedSprays().size()), c.kept + 1);
    }
}

TEST_F(SpraysTest, AppliedSpraysUseOneKeyPerDetailAndABrokenRecordReadsAsNone) {
    // The detail number follows the weapon id with no separator, so rifle1 with detail 0 ends in
    // "rifle10". These keys are in players' stores, and changing the form would lose the sprays
    // already applied.
    EXPECT_EQ(AppliedSpraysDataManager::Key("rifle1", 0), "pref_applied_sprite_rifle10");
    EXPECT_FALSE(AppliedSpraysDataManager::GetAppliedSpray("rifle1", 0));
    AppliedSpraysDataManager::SetSprayToWeapon("rifle1", 0, "camo", 0.25f, 1.2f);
    EXPECT_EQ(store->GetString("pref_applied_sprite_rifle10"),
              R"({"sprayId":"camo","sprayPosition":0.25,"spraySize":1.2})");
    AppliedSpraysDataManager::SetSprayToWeapon("rifle1", 0, "dots", 0, 1);
    EXPECT_EQ(AppliedSpraysDataManager::GetAppliedSpray("rifle1", 0)->sprayId, "dots");
    store->SetString("pref_applied_sprite_rifle11", "{\"sprayId\":");
    engine::LogCapture log;
    EXPECT_FALSE(AppliedSpraysDataManager::GetAppliedSpray("rifle1", 1));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Each detail gets a material of its own, so a test can tell which of the three was changed.
engine::MeshRenderer& ThreeDetails() {
    auto* renderer = engine::GameObject::Create("Weapon")->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> details;
    for (int i = 0; i < 3; ++i) details.push_back(std::make_shared<engine::Material>(engine::Color(0.3f, 0.3f, 0.3f, 1)));
    renderer->SetSharedMaterials(details);
    return *renderer;
}

TEST_F(SpraysTest, PaintingADetailSetsItsTextureWhiteOffsetAndTiling) {
    auto camo = AddSpray("camo", 800, 0);
    AppliedSpraysDataManager::SetSprayToWeapon("smg1", 1, "camo", 0.3f, 1.2f);
    engine::MeshRenderer& body = ThreeDetails();
    // Taken before painting, to compare the original materials with those the renderer holds
    // afterwards.
    auto shared = body.SharedMaterials();
    std::vector<AppliedSprayData> details = SprayPaint::SetupSprays(body, "smg1");
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0].sprayId, "");
    EXPECT_EQ(details[1].sprayId, "camo");
    EXPECT_EQ(details[2].sprayId, "");
    // Unpainted details stay in the list with an empty id, because a detail is known only by its
    // place there.
    EXPECT_EQ(engine::ToJson(SharedWeaponInfoWithSprays{4, details}),
              R"({"weaponIndex":4,"data":[{"sprayId":"","sprayPosition":0.0,"spraySize":0.0},)"
              R"({"sprayId":"camo","sprayPosition":0.3,"spraySize":1.2},{"sprayId":"","sprayPosition":0.0,"spraySize":0.0}]})");
    const engine::Material& painted = *body.SharedMaterials()[1];
    EXPECT_EQ(painted.MainTexture(), camo->texture);
    EXPECT_EQ(painted.GetColor(), engine::Color(1, 1, 1, 1));
    // The one stored position is used for both axes of the offset.
    EXPECT_FLOAT_EQ(painted.MainTextureOffset().x, 0.3f);
    EXPECT_FLOAT_EQ(painted.MainTextureOffset().y, 0.3f);
    // A spray size of 1.2 becomes a tiling of 0.8. The two run in opposite directions, as a tiling
    // below 1 shows less of the picture and so enlarges it.
    EXPECT_NEAR(painted.MainTextureScale().x, 0.8f, 1e-6f);
    EXPECT_NEAR(painted.MainTextureScale().y, 0.8f, 1e-6f);
    // Only this weapon's own copy changed; the shared detail and the others stay as they were.
    EXPECT_EQ(shared[1]->MainTexture(), nullptr);
    // The same pointer as before: a detail without a spray keeps its material and gets no copy.
    EXPECT_EQ(body.SharedMaterials()[0], shared[0]);
}

TEST_F(SpraysTest, AStoredSprayNoLongerInTheCatalogueIsDroppedWithAWarning) {
    AppliedSpraysDataManager::SetSprayToWeapon("smg1", 2, "gone_spray", 0, 1);
    engine::MeshRenderer& body = ThreeDetails();
    engine::LogCapture log;
    auto details = SprayPaint::SetupSprays(body, "smg1");
    EXPECT_EQ(details[2].sprayId, "");
    // The stored key goes too, so the next setup finds nothing to warn about.
    EXPECT_FALSE(store->HasKey("pref_applied_sprite_smg12"));
    EXPECT_TRUE(log.Contains("warning: sprays: gone_spray on smg1 detail 2 is not in the catalogue; dropped"));
}

TEST_F(SpraysTest, DrawsFollowTheSeedMeetTheConditionAndReachEveryMatchingSpray) {
    std::vector<std::shared_ptr<SprayInfo>> catalogue{AddSpray("a", 800, 0), AddSpray("b", 20000, 0), AddSpray("c", 0, 20),
                                                      AddSpray("d", 0, 90), AddSpray("e", 0, 300)};
    auto draws = [&](uint64_t seed, const SprayCondition& condition) {
        // Seeding before each run makes the 200 draws repeatable, both for the comparison of two
        // runs and for the sets below. The condition must match at least one spray, since the
        // result is used without a null check.
        engine::Random::InitState(seed);
        std::vector<std::string> ids;
        for (int i = 0; i < 200; ++i) ids.push_back(SprayDraw::Draw(catalogue, condition)->name);
        return ids;
    };
    const auto common = draws(5, CaseContents::Condition(Rarity::Common));
    EXPECT_EQ(common, draws(5, CaseContents::Condition(Rarity::Common)));
    // Comparing whole sets works both ways: a spray outside the condition fails, and so does a
    // matching one that was never drawn.
    EXPECT_EQ(std::set<std::string>(common.begin(), common.end()), (std::set<std::string>{"a", "c"}));
    const auto epic = draws(9, CaseContents::Condition(Rarity::Epic));
    EXPECT_EQ(std::set<std::string>(epic.begin(), epic.end()), (std::set<std::string>{"d", "e"}));
    const auto rare = draws(9, CaseContents::Condition(Rarity::Rare));
    EXPECT_EQ(std::set<std::string>(rare.begin(), rare.end()), (std::set<std::string>{"a", "b", "c", "d"}));
    // No spray has a gPrice from 1000 to 2000, and a draw with nothing to choose from returns
    // null.
    EXPECT_EQ(SprayDraw::Draw(catalogue, SprayCondition::GPriceFrom(1000, 2000)), nullptr);
}

TEST_F(SpraysTest, IdsThatAreNotPlainNamesNeverReachTheFiles) {
    // An id becomes part of a resource path, so separators, capitals, punctuation and an empty id
    // must all read as no spray.
    for (const char* id : {"../prefs", "a/b", "", "UPPER", "semi;colon"})
        EXPECT_EQ(SprayCatalogue::GetSprayInfo(id), nullptr) << id;
}

}  // namespace
}  // namespace kestrel::test
