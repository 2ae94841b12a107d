/*
 * Checks the generated pictures against a table of what each should look like. Most tests load
 * sprites by path through a Resources object on which the fixture has registered the icons, then
 * measure the texture with PictureFacts or compare single pixels. Two tests go to the IconLibrary
 * directly, to draw the same picture twice and to compare its list of paths with the table. The
 * table and the list of weapon paths together must name exactly what the library offers, so adding
 * or removing a picture means changing them too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/gen/icons/GeneratedIcons.h"
#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/draw/Sprite.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/WeaponIds.h"
#include "tests/content/icons/PictureFacts.h"

namespace kestrel::test {
namespace {

using namespace content::icons;
using engine::Sprite;

// Outlined: white with a thin dark rim.
enum class Look { White, Colour, Outlined };

// What one picture must be. The look selects which limits on non-white pixels apply, and sliced
// says whether the sprite must have a border for stretching.
struct Expected {
    const char* path;
    int width, height;
    Look look;
    bool sliced;
};

// Holds the pictures outside the weapons folder, whose paths come from WeaponPicturePaths. Order
// does not matter, since the one test that compares lists sorts first.
const std::vector<Expected> kPictures = {
    {kFire, 128, 128, Look::White, false},        {kAim, 128, 128, Look::White, false},
    {kReload, 128, 128, Look::White, false},      {kJump, 128, 128, Look::White, false},
    {kKnife, 128, 128, Look::White, false},       {kGrenade, 128, 128, Look::White, false},
    {kFlip, 128, 128, Look::White, false},        {kInspect, 128, 128, Look::White, false},
    {kPickUp, 128, 128, Look::White, false},      {kPause, 128, 128, Look::White, false},
    {kShop, 128, 128, Look::White, false},        {kSkip, 128, 128, Look::White, false},
    {kNext, 128, 128, Look::White, false},        {kBack, 128, 128, Look::White, false},
    {kPoseNormal, 128, 128, Look::White, false},  {kPoseRun, 128, 128, Look::White, false},
    {kPoseSit, 128, 128, Look::White, false},     {kStickBase, 128, 128, Look::White, false},
    {kStickKnob, 128, 128, Look::White, false},   {kPlant, 128, 128, Look::White, false},
    {kDefuse, 128, 128, Look::White, false},      {kBomb, 128, 128, Look::White, false},
    {kHeadshot, 128, 128, Look::White, false},    {kCoin, 128, 128, Look::White, false},
    {kHealth, 128, 128, Look::White, false},      {kArmor, 128, 128, Look::White, false},
    {kFullArmor, 128, 128, Look::White, false},   {kClock, 128, 128, Look::White, false},
    {kSettings, 128, 128, Look::White, false},    {kSocial, 128, 128, Look::White, false},
    {kSpray, 128, 128, Look::White, false},       {kStatistics, 128, 128, Look::White, false},
    {kMarkCtAlive, 128, 128, Look::Colour, false}, {kMarkCtDead, 128, 128, Look::Colour, false},
    {kMarkTAlive, 128, 128, Look::Colour, false}, {kMarkTDead, 128, 128, Look::Colour, false},
    {kTeamBackCt, 128, 128, Look::Colour, true},  {kTeamBackT, 128, 128, Look::Colour, true},
    {kLeaderMark, 128, 128, Look::Colour, false}, {kPlayerMark, 128, 128, Look::Colour, false},
    {kRoundedButton, 128, 128, Look::White, true}, {kRoundedPanel, 128, 128, Look::White, true},
    {kCircle, 128, 128, Look::White, false},      {kEmptySlot, 256, 96, Look::White, false},
    {kCrosshair, 128, 128, Look::Outlined, false},
    {kCaseCommon, 128, 128, Look::Colour, false}, {kCaseRare, 128, 128, Look::Colour, false},
    {kCaseEpic, 128, 128, Look::Colour, false},
};

// One picture for each weapon id, then three for items that are not in that list. The result is
// unsorted.
std::vector<std::string> WeaponPicturePaths() {
    std::vector<std::string> paths;
    for (const std::string& id : WeaponIds::ids) paths.push_back(kWeaponsFolder + id);
    for (const char* id : {"grenade", "armor", "fullArmor"}) paths.push_back(std::string(kWeaponsFolder) + id);
    return paths;
}

// The test framework builds a new fixture for each test, so each starts with its own Resources and
// nothing loaded by another test.
class GeneratedIconsTest : public ::testing::Test {
protected:
    void SetUp() override { content::RegisterGeneratedIcons(resources); }
    engine::Resources resources;
};

TEST_F(GeneratedIconsTest, EveryNamedPictureLoadsWithItsSizeAndLook) {
    for (const Expected& e : kPictures) {
        SCOPED_TRACE(e.path);
        auto sprite = resources.Load<Sprite>(e.path);
        ASSERT_NE(sprite, nullptr);
        const auto& texture = *sprite->GetTexture();
        EXPECT_EQ(texture.Width(), e.width);
        EXPECT_EQ(texture.Height(), e.height);
        EXPECT_EQ(sprite->Size(), engine::Vector2(e.width, e.height));
        PictureFacts facts = PictureFacts::Of(texture);
        // At least a fiftieth of the area must be opaque, so that an empty or nearly empty picture
        // fails: for 128 x 128 that is more than 327 pixels.
        EXPECT_GT(facts.opaque, e.width * e.height / 50);
        // A white picture may not have a single pixel of another colour, while a coloured one
        // needs more than half of its visible pixels non-white. An outlined one lies between, with
        // more than a fifth for the rim but less than two thirds, so that white still shows.
        if (e.look == Look::White) EXPECT_EQ(facts.notWhite, 0);
        else if (e.look == Look::Colour) EXPECT_GT(facts.notWhite, facts.visible / 2);
        else {
            EXPECT_GT(facts.notWhite, facts.visible / 5);
            EXPECT_LT(facts.notWhite, facts.visible * 2 / 3);
        }
        EXPECT_EQ(sprite->HasBorder(), e.sliced);
    }
}

TEST_F(GeneratedIconsTest, SlicedPanelsStretchOnlyFlatMiddles) {
    for (const Expected& e : kPictures) {
        if (!e.sliced) continue;
        SCOPED_TRACE(e.path);
        auto sprite = resources.Load<Sprite>(e.path);
        engine::Vector4 border = sprite->Border();  // left, bottom, right, top
        // Left and right together must be narrower than the picture, and bottom and top lower, or
        // no middle would remain to stretch.
        ASSERT_LT(border.x + border.z, e.width);
        ASSERT_LT(border.y + border.w, e.height);
        // Every row repeats one pixel across the stretched columns, and the corners sit inside
        // the border, so the middle row and column may be stretched freely.
        const auto& texture = *sprite->GetTexture();
        // Along a row the full colour must repeat, so stretching sideways changes nothing.
        for (int y = 0; y < e.height; ++y)
            for (int x = int(border.x); x < e.width - int(border.z); ++x)
                ASSERT_EQ(texture.GetPixel(x, y), texture.GetPixel(int(border.x), y)) << x << "," << y;
        // Down a column only the alpha is compared, so a panel may be shaded from top to bottom
        // but its outline must stay straight. Row 0 is the top: the range starts at border.w, the
        // top border, and ends before border.y, the bottom one.
        for (int x = 0; x < e.width; ++x)
            for (int y = int(border.w); y < e.height - int(border.y); ++y)
                ASSERT_EQ(texture.GetPixel(x, y).a, texture.GetPixel(x, int(border.w)).a) << x << "," << y;
    }
}

TEST_F(GeneratedIconsTest, TeamPicturesCarryTheirSidesColour) {
    struct Case {
        const char* path;
        engine::Color own, other;
    };
    const engine::Color ct = Colors::GetColorByTeam(Team::CT), t = Colors::GetColorByTeam(Team::T);
    for (const Case& c : std::vector<Case>{{kMarkCtAlive, ct, t}, {kMarkTAlive, t, ct}, {kTeamBackCt, ct, t}, {kTeamBackT, t, ct}}) {
        SCOPED_TRACE(c.path);
        auto texture = resources.Load<Sprite>(c.path)->GetTexture();
        // A point on the middle column in the lower part of the picture, as y grows downwards.
        engine::Color centre = texture->GetPixel(64, 90);
        // The squared distance in red, green and blue, with alpha left out.
        auto distance = [&](const engine::Color& k) {
            float dr = centre.r - k.r, dg = centre.g - k.g, db = centre.b - k.b;
            return dr * dr + dg * dg + db * db;
        };
        EXPECT_LT(distance(c.own), distance(c.other));
        // Being nearer to the own side is not enough, as a grey could be that too. A square below
        // 0.1 keeps the colour within about 0.32 of the side's own, with channels running from 0
        // to 1.
        EXPECT_LT(distance(c.own), 0.1f);
    }
}

TEST_F(GeneratedIconsTest, EveryWeaponRecordHasAWideColourPicture) {
    for (const std::string& path : WeaponPicturePaths()) {
        SCOPED_TRACE(path);
        auto sprite = resources.Load<Sprite>(path);
        ASSERT_NE(sprite, nullptr);
        const auto& texture = *sprite->GetTexture();
        EXPECT_EQ(texture.Width(), 256);
        EXPECT_EQ(texture.Height(), 96);
        PictureFacts facts = PictureFacts::Of(texture);
        // A twentieth of 256 x 96 is 1228 pixels, a stricter share than the fiftieth asked of the
        // icons.
        EXPECT_GT(facts.opaque, 256 * 96 / 20);
        // Dark bodies inside a light outline.
        EXPECT_GT(facts.notWhite, facts.visible / 2);
    }
}

// Goes through the weapon ids only, so the grenade and armor pictures need not fill their frames.
TEST_F(GeneratedIconsTest, GunPicturesFillTheFrame) {
    for (const std::string& id : WeaponIds::ids) {
        SCOPED_TRACE(id);
        // The extent must exceed 217.6 pixels across or 76.8 down. One of the two is enough,
        // because a long gun is limited by the width and a compact one by the height.
        PictureFacts f = PictureFacts::Of(*resources.Load<Sprite>(kWeaponsFolder + id)->GetTexture());
        // Fitted with a small margin on the long side, centred on the short one.
        bool fillsWidth = f.maxX - f.minX > 256 * 0.85f, fillsHeight = f.maxY - f.minY > 96 * 0.8f;
        EXPECT_TRUE(fillsWidth || fillsHeight) << f.minX << ".." << f.maxX << " x " << f.minY << ".." << f.maxY;
        // The middle of the extent may be at most 3 pixels from the frame's centre at (128, 48),
        // on both axes.
        EXPECT_NEAR((f.minX + f.maxX) * 0.5f, 128, 3);
        EXPECT_NEAR((f.minY + f.maxY) * 0.5f, 48, 3);
    }
}

TEST_F(GeneratedIconsTest, RecordsOfOneModelStillDifferByColour) {
    // The lambda returns the pixels by value, so both sides of a comparison stay valid after their
    // sprites are released.
    auto pixels = [&](const std::string& id) { return resources.Load<Sprite>(kWeaponsFolder + id)->GetTexture()->Pixels(); };
    EXPECT_NE(pixels("rifle1"), pixels("rifle2"));
    EXPECT_NE(pixels("pistol1"), pixels("pistol4"));
    EXPECT_NE(pixels("armor"), pixels("fullArmor"));
}

// Draws through the library, not through Resources, so that each call makes a new picture. The
// textures must be different objects, or comparing their pixels would prove nothing.
TEST(GeneratedIcons, DrawingIsDeterministic) {
    const auto& library = content::IconLibrary::Default();
    for (const std::string& path : library.Paths()) {
        SCOPED_TRACE(path);
        auto first = library.Draw(path), second = library.Draw(path);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first->GetTexture(), second->GetTexture());
        EXPECT_EQ(first->GetTexture()->Pixels(), second->GetTexture()->Pixels());
        EXPECT_EQ(first->Border(), second->Border());
    }
}

TEST(GeneratedIcons, LibraryKnowsExactlyTheNamedPictures) {
    std::vector<std::string> expected = WeaponPicturePaths();
    for (const Expected& e : kPictures) expected.push_back(e.path);
    // Paths() is compared element by element and so has to be in sorted order itself. A missing,
    // extra or repeated path fails the test.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(content::IconLibrary::Default().Paths(), expected);
}

TEST_F(GeneratedIconsTest, UnknownPathIsNoneWithOneError) {
    // An unknown name, a weapon id that does not exist, and the bare folder with no name behind
    // it.
    for (const char* path : {"images/icons/no_such_icon", "images/weapons/rifle9", "images/icons/"}) {
        SCOPED_TRACE(path);
        // Made anew for each path, so the single line counted below belongs to this load alone.
        engine::LogCapture log;
        EXPECT_EQ(resources.Load<Sprite>(path), nullptr);
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("error: "), std::string::npos);
        EXPECT_NE(lines[0].find(path), std::string::npos);
    }
}

// The folder is given without a closing slash. Only the number is compared here, as the paths
// themselves are checked against the library above.
TEST_F(GeneratedIconsTest, FolderListingFindsEveryWeaponPicture) {
    EXPECT_EQ(resources.LoadAll<Sprite>("images/weapons").size(), WeaponPicturePaths().size());
}

}  // namespace
}  // namespace kestrel::test
