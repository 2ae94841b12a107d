/*
 * Pins the static lookup tables for maps, game modes, team colours, nicknames and weapon ids to
 * values written out here. The map table is checked in both directions, from enum value to id and
 * scene index and back again. Two kinds of miss are kept apart: turning an unknown id or index
 * into an enum value falls back to a default, while asking for a missing name, id or picture
 * throws. No engine is started; the nickname test seeds the shared random generator itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/Random.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/GameModesManager.h"
#include "game/catalogue/MapsManager.h"
#include "game/catalogue/Nicknames.h"
#include "game/catalogue/WeaponIds.h"
#include "game/catalogue/WeaponInfo.h"

namespace kestrel {
namespace {

struct MapCase {
    Map map;
    const char* id;
    const char* name;
    int sceneIndex;
};

// Ids need not resemble the enumerators: Dust is "desert_2" and Inferno is "fury". Tutorial has no
// row because its id lookup throws, and scene indices 10 and 13 are gaps.
const std::vector<MapCase> kMaps = {
    {Map::Menu, "main_menu", "Menu", 0},
    {Map::Result, "game_result", "Result", 1},
    {Map::WeaponPaint, "weapon_paint", "Weapon paint", 2},
    {Map::Dust, "desert_2", "Desert 2", 3},
    {Map::Mirage, "desert_city", "Desert city", 4},
    {Map::_3000, "_3000", "$3000", 5},
    {Map::Trix, "trix", "Trix", 6},
    {Map::ControlsCustomization, "hud_customization", "HUD customization", 7},
    {Map::Inferno, "fury", "Fury", 8},
    {Map::CaseOpen, "case_open", "Case open", 9},
    {Map::ShopMenu, "shop_menu", "Shop menu", 11},
    {Map::SpraysShop, "sprays_shop", "Sprays shop", 12},
    {Map::Skyscraper, "skyscraper", "Skyscraper", 14},
    {Map::Overkill, "overkill", "Overkill", 15},
    {Map::TrainStation, "train_station", "Train station", 16},
    {Map::TramDepot, "tram_depot", "Tram depot", 17},
};

TEST(MapsManagerTest, EveryMapHasItsIdNameAndSceneBothWays) {
    for (const MapCase& c : kMaps) {
        // Puts the row's id into failure messages, since all rows share the same expectations.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MapsManager::GetMapId(c.map), c.id);
        EXPECT_EQ(MapsManager::GetMapById(c.id), c.map);
        EXPECT_EQ(MapsManager::GetMapName(c.map), c.name);
        EXPECT_EQ(MapsManager::GetSceneIndexOfMap(c.map), c.sceneIndex);
        // Index 0 belongs to Menu, which is also the answer for an unknown index, so a match there
        // would not prove that the row was found.
        if (c.sceneIndex > 0) {
            EXPECT_EQ(MapsManager::GetMapByIndex(c.sceneIndex), c.map);
        }
    }
}

TEST(MapsManagerTest, LookupsOutsideTheTables) {
    // Ids are case sensitive: the capital D misses "desert_2", so the answer is Menu and not Dust.
    EXPECT_EQ(MapsManager::GetMapById("Desert_2"), Map::Menu);
    EXPECT_EQ(MapsManager::GetMapById(""), Map::Menu);
    // Tutorial has a name but no scene, so it yields 0, the same number as Menu; a caller cannot
    // tell the two apart by the index.
    EXPECT_EQ(MapsManager::GetSceneIndexOfMap(Map::Tutorial), 0);
    EXPECT_EQ(MapsManager::GetSceneIndexOfMap(static_cast<Map>(19)), 0);
    EXPECT_EQ(MapsManager::GetSceneIndexOfMap(static_cast<Map>(-1)), 0);
    // 10 and 13 are the gaps in kMaps, 18 is one past the highest index and -1 lies below the
    // range.
    for (int index : {0, 10, 13, 18, -1}) EXPECT_EQ(MapsManager::GetMapByIndex(index), Map::Menu) << index;
    EXPECT_EQ(MapsManager::GetMapName(Map::Tutorial), "Tutorial");
    EXPECT_THROW(MapsManager::GetMapId(Map::Tutorial), std::logic_error);
    // Enum values and scene indices are separate numberings: 11 is the scene of ShopMenu, yet the
    // enum value 11 has no name.
    EXPECT_THROW(MapsManager::GetMapName(static_cast<Map>(11)), std::out_of_range);
    EXPECT_THROW(MapsManager::GetMapImagePath(Map::Menu), std::logic_error);
    EXPECT_EQ(MapsManager::GetMapImagePath(Map::_3000), "images/menu/maps/_3000_full");
}

TEST(MapsManagerTest, MapsByModeInTheirOrder) {
    EXPECT_EQ(MapsManager::GetGameModeMaps(GameMode::Classic),
              (std::vector<Map>{Map::Skyscraper, Map::TrainStation, Map::Dust, Map::Inferno, Map::Mirage}));
    auto all = MapsManager::GetAllMapsToPlay();
    // Stops the test on a wrong size, because front() and back() on an empty vector are undefined.
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all.front(), Map::Skyscraper);
    EXPECT_EQ(all.back(), Map::_3000);
    // A map offered for play needs a picture, as the lookup throws for one without, such as Menu.
    for (Map m : all) EXPECT_NO_THROW(MapsManager::GetMapImagePath(m));
    EXPECT_EQ(MapsManager::GetMapGameMode(Map::Trix), GameMode::GunGame);
    EXPECT_EQ(MapsManager::GetMapGameMode(Map::Inferno), GameMode::Classic);
    EXPECT_THROW(MapsManager::GetMapGameMode(Map::Menu), std::logic_error);
}

TEST(GameModesManagerTest, IdsNamesAndPictures) {
    EXPECT_EQ(GameModesManager::GetModeId(GameMode::GunGame), "gungame");
    EXPECT_EQ(GameModesManager::GetModeById("gungame"), GameMode::GunGame);
    EXPECT_EQ(GameModesManager::GetModeById("GunGame"), GameMode::Classic);
    EXPECT_EQ(GameModesManager::GetModeName(GameMode::Classic), "Classic");
    EXPECT_EQ(GameModesManager::GetModeImagePath(GameMode::GunGame), "images/menu/modes/gungame");
    EXPECT_THROW(GameModesManager::GetModeName(static_cast<GameMode>(2)), std::out_of_range);
}

TEST(ColorsTest, TeamColours) {
    EXPECT_EQ(Colors::GetColorByTeam(Team::T), Colors::teamOrange);
    EXPECT_EQ(Colors::GetColorByTeam(Team::CT), Colors::blue);
    EXPECT_EQ(Colors::GetColorByTeam(Team::Null), Colors::blue);
}

TEST(NicknamesTest, EveryNameOfThePoolCanBeDrawn) {
    // The fixed seed makes the run repeatable. With even odds, 5000 draws from 104 names give each
    // about 48 hits, so a missing name points to the drawing and not to bad luck.
    engine::Random::InitState(42);
    std::set<std::string> drawn;
    for (int i = 0; i < 5000; ++i) drawn.insert(Nicknames::GetRandomNickName());
    ASSERT_EQ(Nicknames::All().size(), 104u);
    EXPECT_EQ(Nicknames::All().front(), "James");
    EXPECT_EQ(Nicknames::All().back(), "Jane");
    EXPECT_EQ(drawn, std::set<std::string>(Nicknames::All().begin(), Nicknames::All().end()));
}

TEST(WeaponCatalogueTest, IdsAndRecordEquality) {
    ASSERT_EQ(WeaponIds::ids.size(), 18u);
    EXPECT_EQ(WeaponIds::ids[4], "heavy1");
    EXPECT_EQ(WeaponIds::ids.back(), "sniper3");
    WeaponInfo a, b, c;
    a.name = b.name = "rifle1";
    c.name = "rifle2";
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
}

}  // namespace
}  // namespace kestrel
