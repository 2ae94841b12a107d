/*
 * Checks the spray content that ships with the game, along with the reader and the price rules
 * that decide whether a record is accepted. The first fixture registers the drawn pictures and the
 * record folder, so the catalogue is filled from the real content. Seamless tiling is measured on
 * the pictures themselves, with no engine running, and broken records go to the reader as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/gen/icons/GeneratedIcons.h"
#include "content/gen/icons/sprays/SprayPictures.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Texture.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/sprays/SprayInfo.h"
#include "game/sprays/SprayRecordReader.h"
#include "game/world/SprayContentCheck.h"
#include "tests/game/sprays/SpraysFixture.h"

namespace kestrel::test {
namespace {

class ShippedSpraysTest : public SpraysTest {
protected:
    void SetUp() override {
        SpraysTest::SetUp();
        // Records name their pictures by resource path, so the generated icons have to be
        // registered as well as the records.
        content::RegisterGeneratedIcons(engine->GetResources());
        SprayRecordReader::Register(engine->GetResources(), std::filesystem::path(KESTREL_CONTENT_DIR) / "skins" / "sprays");
    }
};

TEST_F(ShippedSpraysTest, TheCatalogueHoldsSixtyTiledPicturesInEveryPriceBand) {
    auto all = SprayCatalogue::GetAllSprayInfos();
    ASSERT_GE(all.size(), 60u);
    int bands[5] = {};
    for (const auto& s : all) {
        ASSERT_TRUE(s->texture) << s->name;
        EXPECT_EQ(s->texture->Width(), content::SprayPictures::kSize);
        EXPECT_EQ(s->texture->wrap, engine::TextureWrap::Repeat);
        EXPECT_EQ(SprayRecordReader::CheckPrices(*s), "") << s->name;
        // Bands 0 and 1 split sprays with a price at 15000; bands 2 to 4 split the rest by gPrice
        // at 30 and 100. A spray with price 0 and gPrice 90 counts in band 3.
        if (s->price > 0) ++bands[s->price < 15000 ? 0 : 1];
        else ++bands[s->gPrice < 30 ? 2 : s->gPrice < 100 ? 3 : 4];
    }
    for (int band : bands) EXPECT_GE(band, 4);
    // Compares pointers: a lookup by name must return the same object as the full list.
    EXPECT_EQ(SprayCatalogue::GetSprayInfo(all.front()->name), all.front());
}

TEST(SprayPicturesTest, APictureTilesWithoutASeam) {
    for (const auto& design : content::SprayPictures::Designs()) {
        auto t = content::SprayPictures::Draw(design);
        const int n = t->Width();
        // Column steps summed down the picture; the one across the wrap must not stand out.
        auto step = [&](int x0, int x1) {
            float sum = 0;
            for (int y = 0; y < n; ++y) {
                engine::Color a = t->GetPixel(x0, y), b = t->GetPixel(x1, y);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
            return sum;
        };
        float largest = 0;
        for (int x = 0; x + 1 < n; ++x) largest = std::max(largest, step(x, x + 1));
        // The step from the last column back to the first may exceed the largest inner step by 5
        // percent plus 1, so an inner step of 40 allows 43. The added 1 leaves a flat picture,
        // whose largest step is 0, some room.
        EXPECT_LE(step(n - 1, 0), largest * 1.05f + 1.f) << design.id;
    }
}

TEST(SprayContentCheckTest, ShippedSpraysAreSound) {
    // Comparing with an empty list makes a failure print the findings themselves.
    EXPECT_EQ(world::CheckSprays(KESTREL_CONTENT_DIR), std::vector<std::string>{});
}

TEST_F(SpraysTest, ABrokenRecordIsOneErrorNamingItsFileAndField) {
    struct Case {
        const char* text;
        const char* error;
    };
    content::RegisterGeneratedIcons(engine->GetResources());
    for (const Case& c : {Case{"{\"price\": 8", "x.json: /: not JSON"},
                          Case{R"({"texture":"skins/images/camo_desert","price":"lots"})", "x.json: /price: not a whole number"},
                          Case{R"({"price":800})", "x.json: /texture: missing"},
                          Case{R"({"texture":"skins/images/nothing","price":800})", "x.json: /texture: no picture at skins/images/nothing"}}) {
        std::string error;
        engine::LogCapture quiet;
        EXPECT_EQ(SprayRecordReader::ReadText(c.text, "x", "x.json", engine->GetResources(), error), nullptr);
        // A match at position 0 means the error starts with the expected text; the JSON parser may
        // add details after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    struct Prices {
        int price, gPrice;
        bool sound;
    };
    // Exactly one of the two prices may be set, and a price starts at 300. 800 with 2 sets both
    // and 0 with 0 sets neither, so both are refused.
    for (const Prices& p : {Prices{300, 0, true}, Prices{299, 0, false}, Prices{0, 1, true}, Prices{800, 2, false},
                            Prices{0, 0, false}}) {
        SprayInfo s;
        s.price = p.price, s.gPrice = p.gPrice;
        EXPECT_EQ(SprayRecordReader::CheckPrices(s).empty(), p.sound) << p.price << "/" << p.gPrice;
    }
}

}  // namespace
}  // namespace kestrel::test
