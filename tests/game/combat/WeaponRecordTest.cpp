/*
 * Loads the shipped weapon records through the engine's resources and feeds hand-written JSON to
 * WeaponRecordReader to check what it rejects. Reading has two stages: ReadText turns text into a
 * record and validates its fields, and CheckControllers then compares the record's animation
 * controllers with the loaded content. Failures are reported as text or in the log, so the tests
 * search messages as well as results. WeaponsHolder keeps its records in a shared instance, which
 * the fixture empties around each test.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/catalogue/WeaponIds.h"
#include "game/combat/weapons/records/WeaponRecord.h"
#include "game/combat/weapons/records/WeaponRecordReader.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {
namespace {

class WeaponRecordTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& resources = engine->GetResources();
        // The records name animation controllers, so the animation content is registered along
        // with them for those names to be resolved.
        engine::AnimationContentLoader::Register(resources, std::string(KESTREL_CONTENT_DIR) + "/anim");
        WeaponRecordReader::Register(resources, std::string(KESTREL_CONTENT_DIR) + "/weapons/info");
        // The list is shared by the whole process; emptying it makes each test load records
        // through its own engine's resources.
        WeaponsHolder::Get().weaponInfos.clear();
    }
    void TearDown() override {
        // The records are let go while the engine that loaded them still exists.
        WeaponsHolder::Get().weaponInfos.clear();
        EngineTest::TearDown();
    }

    // Builds a valid gun record with room for one change. weaponFields goes at the end of the
    // weapon block and must start with a comma; top goes among the outer fields and must end with
    // one. A key repeated in top replaces the earlier value, which is how a test overrides the
    // damage of 20.
    static std::string Gun(const std::string& weaponFields, const std::string& top = "") {
        return R"({"id": "pistol1", "weaponName": "Test", "type": "Pistols", "damage": 20, "mpWeaponIndex": 0,)" +
               top + R"("weapon": {"model": "pistol", "detailColors": [[0.1, 0.1, 0.1]],
                        "armsController": "AC_FP_Arms__Handgun", "weaponController": "AC_Weapon_Handgun")" +
               weaponFields + "}}";
    }
};

TEST_F(WeaponRecordTest, EveryShippedRecordLoadsInCatalogueOrderWithItsControllersChecked) {
    // The capture starts before GetAll, because the holder is empty and loading happens in that
    // call.
    engine::LogCapture log;
    const auto& all = WeaponsHolder::GetAll();
    // Stops here on a mismatch, as the loop uses the same index for both lists.
    ASSERT_EQ(all.size(), WeaponIds::ids.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->id, WeaponIds::ids[i]);
        EXPECT_EQ(all[i]->name, WeaponIds::ids[i]) << "records are compared by asset name";
        EXPECT_EQ(all[i]->weaponPrefab, "weapons/prefabs/" + all[i]->id);
    }
    // A problem that is only logged would not show in the list itself, so the log has to be free
    // of errors too.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

TEST_F(WeaponRecordTest, ShippedValuesFollowTheirClass) {
    struct Case {
        const char* id;
        WeaponType type;
        int damage, rpm, pellets, index;
        bool automatic, bolt, cycled, sniperScope;
    } cases[] = {
        {"pistol1", WeaponType::Pistols, 28, 400, 1, 0, false, false, false, false},
        {"smg1", WeaponType::Smgs, 22, 900, 1, 4, true, false, false, false},
        {"rifle2", WeaponType::Rifles, 36, 600, 1, 10, true, false, false, false},
        {"sniper1", WeaponType::Sniper, 75, 48, 1, 12, false, true, false, true},
        {"heavy1", WeaponType::Heavy, 18, 70, 8, 15, false, false, true, false},
        {"heavy3", WeaponType::Heavy, 32, 750, 1, 17, true, false, false, false},
    };
    for (const Case& c : cases) {
        // The holder hands out the base type, while the firing settings belong to WeaponRecord. An
        // unknown id and a record of another type both end as null here.
        auto r = std::dynamic_pointer_cast<WeaponRecord>(WeaponsHolder::GetWeaponById(c.id));
        ASSERT_TRUE(r) << c.id;
        EXPECT_EQ(r->type, c.type) << c.id;
        EXPECT_EQ(r->damage, c.damage) << c.id;
        EXPECT_EQ(r->mpWeaponIndex, c.index) << c.id;
        EXPECT_EQ(r->settings.roundsPerMinutes, c.rpm) << c.id;
        EXPECT_EQ(r->settings.shotCount, c.pellets) << c.id;
        EXPECT_EQ(r->settings.automatic, c.automatic) << c.id;
        EXPECT_EQ(r->settings.boltAction, c.bolt) << c.id;
        EXPECT_EQ(r->settings.cycledReload, c.cycled) << c.id;
        EXPECT_EQ(r->settings.scope.sniper, c.sniperScope) << c.id;
        EXPECT_TRUE(r->settings.automaticReloadOnEmpty) << c.id;
    }
    EXPECT_EQ(WeaponsHolder::GetWeaponsByType(WeaponType::Smgs).size(), 5u);
    // A misspelt id gives null, not a near match.
    EXPECT_EQ(WeaponsHolder::GetWeaponById("riffle1"), nullptr);
}

TEST_F(WeaponRecordTest, TheShopItemsAreOtherRecords) {
    auto& resources = engine->GetResources();
    struct Case {
        const char* id;
        OtherWeapon kind;
        int price;
    } cases[] = {{"grenade", OtherWeapon::Bomb, 300}, {"armor", OtherWeapon::Armor, 650}, {"fullArmor", OtherWeapon::FullArmor, 1000}};
    for (const Case& c : cases) {
        // These items are loaded by path, not through the holder, and carry a kind and a price in
        // place of firing settings.
        auto r = resources.Load<WeaponInfo>(std::string("weapons/info/") + c.id);
        ASSERT_TRUE(r) << c.id;
        EXPECT_TRUE(r->IsOtherWeapon);
        EXPECT_EQ(r->otherWeaponType, c.kind);
        EXPECT_EQ(r->price, c.price);
    }
}

TEST_F(WeaponRecordTest, BrokenRecordsGiveAnErrorNamingTheFileAndField) {
    // The expected text is only a part of the message. The file name matters to the result: the
    // record's id must equal it without the extension, so pistol2 inside pistol1.json is refused.
    // The negative number would also wrap to 10 in 32 bits, and the largest one is 2^64 - 1, which
    // would turn into -1 as a signed value.
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"{\"id\": ", "pistol1.json: /: not JSON (line 1, column 8: syntax error"},
        {R"({"id": "pistol1", "damage": 1e400})", "pistol1.json: /: not JSON (number overflow parsing '1e400')"},
        {"[1, 2]", "pistol1.json: expected an object"},
        {R"({"id": "pistol1", "weaponName": "x", "type": "Pistols"})", "field damage: missing"},
        {R"({"id": "pistol1", "weaponName": "x", "type": "Knives", "damage": 3})", "field type: \"Knives\" is not one of"},
        {R"({"id": "pistol2", "weaponName": "x", "type": "Pistols", "damage": 3})", "field id: \"pistol2\" differs"},
        {Gun(R"(, "roundsPerMinutes": "fast")"), "field weapon.roundsPerMinutes: expected an integer"},
        {Gun(R"(, "shotCount": 0)"), "field weapon.shotCount: 0 is outside 1..32"},
        // Beyond 32 bits: reported as written, never wrapped into range (4294967306 would be 10).
        {R"({"id": "pistol1", "weaponName": "x", "type": "Pistols", "damage": 4294967306})",
         "field damage: 4294967306 is outside 1..1000"},
        {R"({"id": "pistol1", "weaponName": "x", "type": "Pistols", "damage": -4294967286})",
         "field damage: -4294967286 is outside 1..1000"},
        {R"({"id": "pistol1", "weaponName": "x", "type": "Pistols", "damage": 18446744073709551615})",
         "field damage: 18446744073709551615 is outside 1..1000"},
        {Gun(R"(, "spread": -1)"), "field weapon.spread"},
        {Gun(R"(, "scope": {"fieldOfViewMultiplierAim": 3})"), "field weapon.scope.fieldOfViewMultiplierAim"},
        {Gun("", R"("damage": 2000, )"), "field damage: 2000 is outside"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A broken record must give no object at all, not a partly filled one.
        EXPECT_EQ(WeaponRecordReader::ReadText(c.text, "info/pistol1.json", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
    std::string error;
    // The unchanged template has to pass; otherwise the Gun cases above could fail for a reason
    // other than the field they alter.
    EXPECT_TRUE(WeaponRecordReader::ReadText(Gun(""), "info/pistol1.json", error)) << error;
}

TEST_F(WeaponRecordTest, AControllerThatIsMissingOrLacksAStateIsRejectedByName) {
    auto& resources = engine->GetResources();
    std::string error;
    auto record = WeaponRecordReader::ReadText(Gun(""), "pistol1.json", error);
    ASSERT_TRUE(record);
    // This is the baseline: both controllers exist and have the needed states, so the failures
    // below come from the one name changed each time.
    EXPECT_TRUE(WeaponRecordReader::CheckControllers(*record, resources, error)) << error;

    engine::LogCapture log;
    record->settings.armsController = "AC_Nowhere";
    EXPECT_FALSE(WeaponRecordReader::CheckControllers(*record, resources, error));
    EXPECT_NE(error.find("weapon.armsController names \"AC_Nowhere\""), std::string::npos) << error;

    // The arms base has no weapon states: a weapon controller that is really an arms controller.
    record->settings.armsController = "AC_FP_Arms__Handgun";
    // The arms controller is valid again, so only this name is at fault. It does exist, and the
    // error is therefore about a missing state, not a missing controller.
    record->settings.weaponController = "AC_TP_Bot";
    EXPECT_FALSE(WeaponRecordReader::CheckControllers(*record, resources, error));
    EXPECT_NE(error.find("controller \"AC_TP_Bot\" has no state"), std::string::npos) << error;
}

TEST_F(WeaponRecordTest, AMissingRecordLoadsAsNoneWithAnError) {
    engine::LogCapture log;
    EXPECT_EQ(engine->GetResources().Load<WeaponInfo>("weapons/info/laser9"), nullptr);
    bool named = false;
    // The loader may log several lines, so the message is accepted in any of them. It names the
    // file, which shows that the resource path was turned into a JSON file name.
    for (const auto& line : log.Lines()) named |= line.find("laser9.json: cannot be read") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace kestrel::test
