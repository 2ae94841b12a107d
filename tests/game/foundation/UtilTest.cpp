/*
 * Checks the small helpers in Util and DeviceCulture: list stepping, rounding, random picks,
 * number and date formats, vector comparisons and work on object trees. The plain tests call the
 * helpers directly, and many run through a table of inputs and expected results. The random tests
 * seed the shared generator first, because its state carries over from one draw to the next. The
 * tests that need objects use a fixture with an empty loaded scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Random.h"
#include "game/foundation/DeviceCulture.h"
#include "game/foundation/Util.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using engine::GameObject;
using engine::Vector3;

TEST(UtilNextTest, StepsAndWrapsToTheFirstElement) {
    const std::vector<int> list{4, 7, 9};
    struct Case {
        std::vector<int> list;
        int current;
        int expected;
    };
    // The last element wraps (9 gives 4), a value missing from the list also gives the first
    // element (5 gives 4), and with duplicates the first match counts: in {1, 2, 1} the element
    // after 1 is 2. An empty list throws, as there is nothing to return.
    for (const Case& c :
         std::vector<Case>{{list, 4, 7}, {list, 9, 4}, {list, 5, 4}, {{3}, 3, 3}, {{1, 2, 1}, 1, 2}}) {
        EXPECT_EQ(Util::Next(c.list, c.current), c.expected) << "current " << c.current;
    }
    EXPECT_THROW(Util::Next(std::vector<int>{}, 1), std::out_of_range);
}

// The halves used here are exact in binary floating point, so they are true ties: 2.5 goes down to
// 2 and 3.5 up to 4. Rounding halves away from zero would give 3 for the first.
TEST(UtilRoundTest, HalvesGoToTheEvenNeighbour) {
    for (auto [value, expected] : std::vector<std::pair<float, int>>{
             {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.49f, 0}, {0.51f, 1}, {-0.4f, 0}}) {
        EXPECT_EQ(Util::round(value), expected) << value;
    }
}

TEST(UtilRandomTest, CountCoveringTheListReturnsItInOrderWithoutDrawing) {
    engine::Random::InitState(5);
    // Draws from a copy of the generator, so the shared one does not advance. The draw from the
    // shared generator at the end matches this value only if the calls in between drew nothing.
    uint32_t before = engine::RandomGenerator(engine::Random::Generator()).NextUInt();
    std::vector<std::string> items{"a", "b", "c"};
    EXPECT_EQ(Util::Random(items, 3), items);
    EXPECT_EQ(Util::Random(items, 7), items);
    EXPECT_EQ(engine::Random::Generator().NextUInt(), before);
}

TEST(UtilRandomTest, CountBelowTheListGivesDistinctMembers) {
    engine::Random::InitState(9);
    std::vector<int> items{1, 2, 3, 4, 5, 6};
    auto picked = Util::Random(items, 4);
    ASSERT_EQ(picked.size(), 4u);
    // A set drops repeats, so a size of 4 proves that no position was picked twice; the source
    // values are all different.
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 4u);
    for (int p : picked) EXPECT_NE(std::find(items.begin(), items.end(), p), items.end());
    // The form without a count returns a single element, so an empty list is an error there.
    EXPECT_THROW(Util::Random(std::vector<int>{}), std::out_of_range);
}

// A chance of 0 must never give true and a chance of 1 must never give false, even when a draw
// lands on the edge of its range.
TEST(UtilRandomTest, RandomBoolAtTheExtremes) {
    engine::Random::InitState(3);
    int falsesAtOne = 0, truesAtZero = 0;
    for (int i = 0; i < 2000; ++i) {
        truesAtZero += Util::RandomBool(0.f);
        falsesAtOne += !Util::RandomBool(1.f);
    }
    EXPECT_EQ(truesAtZero, 0);
    EXPECT_EQ(falsesAtOne, 0);
}

TEST(UtilRandomTest, ShuffleAndRandomStringFollowTheSeed) {
    // Reseeding inside the lambda makes each run start from the same state. Shuffle and
    // RandomString draw from one sequence, so their order is part of the result.
    auto run = [] {
        engine::Random::InitState(77);
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
        Util::Shuffle(list);
        return std::make_pair(list, Util::RandomString(12));
    };
    auto [list, text] = run();
    EXPECT_EQ(run(), std::make_pair(list, text));
    EXPECT_TRUE(
        std::is_permutation(list.begin(), list.end(), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}.begin()));
    ASSERT_EQ(text.size(), 12u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
}

TEST(UtilFormatTest, TwoDecimalsInTheDeviceCulture) {
    engine::Engine game;
    DeviceCulture::OverrideDecimalSeparator('.');
    EXPECT_EQ(Util::toPrice(3.f), "3.00");
    // The third decimal is rounded, not cut off: -0.256 becomes -0.26.
    EXPECT_EQ(Util::ToString2Decimal(-0.256f), "-0.26");
    DeviceCulture::OverrideDecimalSeparator(',');
    EXPECT_EQ(Util::ToString2Decimal(12.5f), "12,50");
}

// The encoding suffix does not matter, and a locale that names no language, such as C, POSIX or an
// empty string, falls back to the dot.
TEST(UtilFormatTest, DecimalSeparatorFollowsTheLocaleLanguage) {
    for (auto [locale, separator] : std::vector<std::pair<std::string, char>>{{"ru_RU.UTF-8", ','},
                                                                              {"de_DE", ','},
                                                                              {"en_US.UTF-8", '.'},
                                                                              {"C", '.'},
                                                                              {"POSIX", '.'},
                                                                              {"", '.'}}) {
        EXPECT_EQ(DeviceCulture::DecimalSeparatorForLanguage(locale), separator) << locale;
    }
}

// The region counts here, not just the language: en_US and en_GB differ in order and padding. C
// and an empty locale share a zero-padded month-first pattern.
TEST(UtilFormatTest, ShortDatePatternFollowsTheLocale) {
    for (auto [locale, pattern] : std::vector<std::pair<std::string, std::string>>{{"en_US.UTF-8", "M/d/yyyy"},
                                                                                   {"en_GB.UTF-8", "dd/MM/yyyy"},
                                                                                   {"ru_RU.UTF-8", "dd.MM.yyyy"},
                                                                                   {"de_DE", "dd.MM.yyyy"},
                                                                                   {"sv_SE", "yyyy-MM-dd"},
                                                                                   {"C", "MM/dd/yyyy"},
                                                                                   {"", "MM/dd/yyyy"}}) {
        EXPECT_EQ(DeviceCulture::ShortDatePatternForLocale(locale), pattern) << locale;
    }
}

TEST(UtilVectorTest, ComparisonsHoldOnlyOnAllThreeAxes) {
    Vector3 a{2, 2, 2};
    EXPECT_TRUE(Util::IsGreater(a, {1, 1, 1}));
    EXPECT_FALSE(Util::IsGreater(a, {1, 3, 1}));
    // One equal axis is enough to fail the strict comparison: x is 2 on both sides. The same pair
    // passes IsGreaterOrEqual below.
    EXPECT_FALSE(Util::IsGreater(a, {2, 1, 1}));
    EXPECT_TRUE(Util::IsGreaterOrEqual(a, {2, 1, 1}));
    EXPECT_TRUE(Util::IsLesser(a, {3, 3, 3}));
    EXPECT_FALSE(Util::IsLesserOrEqual(a, {3, 1, 3}));
    // Both ends belong to the range, so 5 and 9 are inside 5 to 9 and 10 is not.
    EXPECT_TRUE(Util::IsInRange(5, 5, 9));
    EXPECT_TRUE(Util::IsInRange(9.f, 5.f, 9.f));
    EXPECT_FALSE(Util::IsInRange(10, 5, 9));
    EXPECT_EQ(Util::ApplyY(Vector3{1, 2, 3}, 7), (Vector3{1, 7, 3}));
    EXPECT_EQ(Util::ApplyAlpha(engine::Color{1, 0, 0, 1}, 0.25f), (engine::Color{1, 0, 0, 0.25f}));
    EXPECT_FLOAT_EQ(Util::GetDistanceBetweenTwoVector2({0, 0}, {3, 4}), 5.f);
}

class UtilSceneTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine->RegisterScene(0, "scene", [](engine::Scene&) {});
        engine->LoadSceneNow(0);
    }
};

// Two objects are called target: one directly under the root, and one deeper inside the branch
// that was added earlier. Depth-first order finds the deeper one first, and switching the branch
// off does not hide it. The starting object itself can match, and no match gives null.
TEST_F(UtilSceneTest, ChildWithNameIsFoundDepthFirstThroughInactiveObjects) {
    GameObject* root = GameObject::Create("root");
    GameObject* branch = GameObject::Create("branch", root->GetTransform());
    GameObject* deep = GameObject::Create("target", branch->GetTransform());
    GameObject::Create("target", root->GetTransform());
    branch->SetActive(false);

    EXPECT_EQ(Util::GetChildWithName(root, "target"), deep);
    EXPECT_EQ(Util::GetChildWithName(root, "root"), root);
    EXPECT_EQ(Util::GetChildWithName(root, "missing"), nullptr);
}

TEST_F(UtilSceneTest, DestroyedChildrenLeaveTheChildListAtOnce) {
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 3; ++i) GameObject::Create("c", root->GetTransform());
    Util::DestroyAllChilds(root->GetTransform());
    // No frame is stepped before this check, so the children must be detached within the call
    // itself.
    EXPECT_TRUE(Util::GetAllChild(root->GetTransform()).empty());
    GameObject* fresh = GameObject::Create("fresh", root->GetTransform());
    // The fresh object is the only child left, which makes the random pick predictable.
    EXPECT_EQ(Util::GetRandomChild(root->GetTransform()), fresh->GetTransform());
}

TEST_F(UtilSceneTest, PathRemainingDistanceSumsTheCornersOfAKnownPath) {
    auto* agent = GameObject::Create("bot")->AddComponent<engine::NavMeshAgent>();
    EXPECT_FLOAT_EQ(Util::GetPathRemainingDistance(agent), -1.f);  // no path yet
    engine::NavMeshPath path;
    path.status = engine::NavMeshPathStatus::PathPartial;
    path.corners = {{0, 0, 0}, {3, 0, 4}, {3, 0, 10}};
    agent->SetPathCorners(path);
    // The corners are 5 apart (3 along x, 4 along z) and then 6 apart, which makes 11. A partial
    // path is still measured; only a missing or invalid one gives -1.
    EXPECT_FLOAT_EQ(Util::GetPathRemainingDistance(agent), 11.f);
    path.status = engine::NavMeshPathStatus::PathInvalid;
    agent->SetPathCorners(path);
    EXPECT_FLOAT_EQ(Util::GetPathRemainingDistance(agent), -1.f);
}

TEST_F(UtilSceneTest, DisableSetLayerAndReset) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->GetTransform());
    GameObject* grandchild = GameObject::Create("grandchild", child->GetTransform());
    child->GetTransform()->SetLocalPosition({1, 2, 3});
    child->GetTransform()->SetLocalScale({2, 2, 2});

    // Called on the root but checked on the grandchild, so the layer has to reach the whole
    // subtree.
    Util::SetLayer(root->GetTransform(), 8);
    EXPECT_EQ(grandchild->Layer(), 8);
    Util::Reset(child->GetTransform());
    EXPECT_EQ(child->GetTransform()->LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(child->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
    Util::DisableAllChilds(root->GetTransform());
    EXPECT_FALSE(child->ActiveSelf());
    // Only the direct children are switched off. The grandchild keeps its own flag and would show
    // again as soon as its parent is switched on.
    EXPECT_TRUE(grandchild->ActiveSelf());
}

}  // namespace
}  // namespace kestrel
