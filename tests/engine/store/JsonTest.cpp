/*
 * Declares sample records and checks how ToJson writes them and FromJson reads them back. The
 * macros list a record's fields, and that list sets the key order in the text. Ordinary records
 * fill gaps from their defaults, strict ones refuse a missing field unless it is optional, and
 * text that does not fit gives nullopt.
 */
#include "engine/store/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

// Records live in a namespace of their own, as game code's do.
namespace records {

// Enums travel as their number: Blue is written as 2, and the name "blue" is refused on reading.
enum class Team : std::uint8_t { Red = 1, Blue = 2 };

// The default comparison treats 0.0 and -0.0 as equal, so a lost sign would pass a round trip. The
// float test compares bits for that reason.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};
KESTREL_JSON_RECORD(Vec3, x, y, z)

struct SprayApplied {
    // The defaults are mostly not zero, so a field filled from its default can be told from one
    // that was merely zeroed.
    std::int32_t sprayId = 0;
    Vec3 sprayPosition{1, 2, 3};
    float spraySize = 1.f;
    bool operator==(const SprayApplied&) const = default;
};
KESTREL_JSON_RECORD(SprayApplied, sprayId, sprayPosition, spraySize)

// Fields out of alphabetical order on purpose.
struct Loadout {
    std::string zone;
    std::int64_t seed = 0;
    Team team = Team::Red;
    std::vector<SprayApplied> sprays;
    std::vector<std::vector<std::int32_t>> grid;
    std::array<float, 2> aim{};
    std::optional<std::string> clan;
    bool ranked = false;
    bool operator==(const Loadout&) const = default;
};
KESTREL_JSON_RECORD(Loadout, zone, seed, team, sprays, grid, aim, clan, ranked)

struct Handshake {
    // As a strict record it must find version and player in the text, and only party may be left
    // out.
    std::int32_t version = 0;
    std::string player;
    std::optional<std::int32_t> party;
    bool operator==(const Handshake&) const = default;
};
KESTREL_JSON_STRICT_RECORD(Handshake, version, player, party)

}  // namespace records

namespace kestrel::engine {
namespace {

using records::Handshake;
using records::Loadout;
using records::SprayApplied;

Loadout Sample() {
    Loadout loadout;
    loadout.zone = "b \"docks\" ✓";
    // This is 4611686018427387905, which needs 63 bits. A detour through a double, with its 53
    // bits of precision, would lose the final 1.
    loadout.seed = (std::int64_t{1} << 62) | 1;
    loadout.team = records::Team::Blue;
    // The braces in the second spray build an empty Vec3, so its position is 0, 0, 0 and not the
    // 1, 2, 3 that SprayApplied gives when the field is left out.
    loadout.sprays = {{7, {0.5f, -1.f, 0.f}, 0.1f}, {8, {}, 2.f}};
    loadout.grid = {{1, 2}, {}};
    loadout.aim = {0.25f, -0.f};
    loadout.ranked = true;
    return loadout;
}

TEST(JsonTest, KeysFollowDeclarationOrderWithNoWhitespace) {
    EXPECT_EQ(ToJson(Sample()),
              R"({"zone":"b \"docks\" ✓","seed":4611686018427387905,"team":2,)"
              R"("sprays":[{"sprayId":7,"sprayPosition":{"x":0.5,"y":-1.0,"z":0.0},"spraySize":0.1},)"
              R"({"sprayId":8,"sprayPosition":{"x":0.0,"y":0.0,"z":0.0},"spraySize":2.0}],)"
              R"("grid":[[1,2],[]],"aim":[0.25,-0.0],"clan":null,"ranked":true})");
    EXPECT_EQ(ToJson(records::Vec3{1, 2, 3}, false), "{\n  \"x\": 1.0,\n  \"y\": 2.0,\n  \"z\": 3.0\n}");
}

TEST(JsonTest, NestedRecordsRoundTrip) {
    Loadout loadout = Sample();
    for (const bool compact : {true, false}) {
        EXPECT_EQ(FromJson<Loadout>(ToJson(loadout, compact)), loadout) << compact;
        // Set after the first pass, so the compact text carries a null clan and the indented text
        // carries a name.
        loadout.clan = "wrens";
    }
    EXPECT_EQ(FromJson<std::vector<SprayApplied>>(ToJson(Sample().sprays)), Sample().sprays);
}

TEST(JsonTest, Int64KeepsEveryBit) {
    for (const std::int64_t seed :
         {(std::int64_t{1} << 62) | 1, (std::int64_t{3} << 61) + 12345, -(std::int64_t{1} << 62) - 1,
          std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        Loadout loadout;
        loadout.seed = seed;
        const std::string text = ToJson(loadout);
        // The comma after the digits makes the search match the whole number, so a longer number
        // or an added fraction would not pass.
        EXPECT_NE(text.find("\"seed\":" + std::to_string(seed) + ","), std::string::npos) << text;
        const auto back = FromJson<Loadout>(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->seed, seed);
    }
    EXPECT_EQ(FromJson<Loadout>(R"({"seed":4611686018427387905})")->seed, (std::int64_t{1} << 62) | 1);
}

TEST(JsonTest, FloatsReadBackAsTheSameFloatInShortForm) {
    // A null text means that only the bits are checked. The others also fix the short form: 0.1f
    // prints as 0.1, not as the longer decimal expansion of its stored value.
    const std::vector<std::pair<float, const char*>> cases = {
        {0.1f, "0.1"},
        {-0.0f, "-0.0"},
        {3.4e38f, "3.4e+38"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {-std::numeric_limits<float>::max(), "-3.4028235e+38"},
        {std::numeric_limits<float>::min(), nullptr},
        {std::numeric_limits<float>::denorm_min(), nullptr},
        {1.f / 3.f, "0.33333334"},
        {16777216.f, nullptr},
        {123456.79f, "123456.79"},
    };
    for (const auto& [value, printed] : cases) {
        SprayApplied spray;
        spray.spraySize = value;
        const std::string text = ToJson(spray);
        if (printed) {
            EXPECT_NE(text.find(std::string("\"spraySize\":") + printed + "}"), std::string::npos) << text;
        }
        const auto back = FromJson<SprayApplied>(text);
        ASSERT_TRUE(back) << text;
        // Bits are compared because -0.0 equals 0.0 under the ordinary operator.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->spraySize), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST(JsonTest, BrokenOrMistypedTextGivesNullopt) {
    // Besides wrong types, these include numbers one past the limit: 9223372036854775808 for 64
    // bits and 2147483648 for 32. 1e39 is above the largest float, about 3.4e38. The fixed array
    // of two refuses a single element, and a bad value deep inside a list spoils the whole result.
    const std::vector<const char*> texts = {
        "",
        "{",
        R"({"sprays":[],})",
        "null",
        "[]",
        "7",
        R"({"seed":"7"})",
        R"({"seed":1.5})",
        R"({"seed":9223372036854775808})",
        R"({"team":"blue"})",
        R"({"ranked":1})",
        R"({"zone":null})",
        R"({"zone":5})",
        R"({"clan":5})",
        R"({"aim":[1]})",
        R"({"aim":[1,"2"]})",
        R"({"grid":[[1],[2.5]]})",
        R"({"sprays":{}})",
        R"({"sprays":[{"sprayId":1},5]})",
        R"({"sprays":[{"sprayId":"7"}]})",
        R"({"sprays":[{"sprayId":2147483648}]})",
        R"({"sprays":[{"sprayId":true}]})",
        R"({"sprays":[{"spraySize":1e39}]})",
        R"({"sprays":[{"sprayPosition":[1,2,3]}]})",
        R"({"sprays":[{"sprayPosition":{"x":"1"}}]})",
    };
    for (const char* text : texts) EXPECT_EQ(FromJson<Loadout>(text), std::nullopt) << text;
}

TEST(JsonTest, MissingFieldsAndRecordsTakeDefaults) {
    SprayApplied partial;
    partial.sprayId = 4;
    // Only y is given in the text, so x and z keep the 1 and 3 that SprayApplied sets for its
    // position, not the zeros of a bare Vec3. The unknown key is skipped.
    partial.sprayPosition.y = 9;
    EXPECT_EQ(FromJson<SprayApplied>(R"({"sprayId":4,"sprayPosition":{"y":9},"addedLater":[1,{}]})"),
              partial);

    Loadout withGap;
    // A null list element becomes a default record and keeps its place, unlike a null for the zone
    // string, which is refused.
    withGap.sprays = {SprayApplied{}, SprayApplied{2, {1, 2, 3}, 1.f}};
    EXPECT_EQ(FromJson<Loadout>(R"({"sprays":[null,{"sprayId":2}]})"), withGap);
    EXPECT_EQ(FromJson<Loadout>("{}"), Loadout{});
}

TEST(JsonTest, StrictRecordNeedsEveryFieldButOptionals) {
    const std::vector<std::pair<const char*, std::optional<Handshake>>> cases = {
        {R"({"version":1,"player":"a"})", Handshake{1, "a", std::nullopt}},
        {R"({"version":1,"player":"a","party":3})", Handshake{1, "a", 3}},
        {R"({"version":1,"player":"a","party":null})", Handshake{1, "a", std::nullopt}},
        {R"({"version":1})", std::nullopt},
        {R"({"player":"a","party":3})", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(FromJson<Handshake>(text), expected) << text;
}

TEST(JsonTest, InvalidUtf8IsReplacedRatherThanThrown) {
    Loadout loadout;
    // The byte 0xFF cannot occur in UTF-8. It comes back as U+FFFD, the three bytes EF BF BD,
    // while the text around it is kept.
    loadout.zone = "bad \xff byte";
    std::string text;
    ASSERT_NO_THROW(text = ToJson(loadout));
    EXPECT_EQ(FromJson<Loadout>(text)->zone, "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace kestrel::engine
