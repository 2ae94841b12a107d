/*
 * Checks how layout groups, size fitters and layout elements place and size their children, and
 * when that work is done. The first tests mostly force a rebuild and compare rectangles with sums
 * worked out by hand. The later ones let the draw list build trigger the layout, and a
 * parameterized test applies one change at a time to a row of three children, counting layouts
 * with a probe to show that each change costs exactly one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTest.h"

using namespace kestrel::engine;
using kestrel::test::UiTest;

namespace {

class Layout : public UiTest {
protected:
    // Adds a child whose LayoutElement carries the wanted sizes. The 10 x 10 it starts with is
    // only a placeholder for the group to overwrite. A negative size leaves that value to other
    // components on the object, which the parameterized test uses to let a Text set the width.
    RectTransform* Child(RectTransform* parent, const std::string& name, float prefW, float prefH, float flexW = -1) {
        RectTransform* rt = Place(name, parent->GetTransform(), {0, 0}, {10, 10});
        auto* le = rt->GetGameObject()->AddComponent<LayoutElement>();
        le->SetPreferredWidth(prefW);
        le->SetPreferredHeight(prefH);
        le->SetFlexibleWidth(flexW);
        return rt;
    }
    static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 1e-3f);
        EXPECT_NEAR(r.y, y, 1e-3f);
        EXPECT_NEAR(r.width, w, 1e-3f);
        EXPECT_NEAR(r.height, h, 1e-3f);
    }
};

TEST_F(Layout, HorizontalGroupPlacesChildrenInARowWithPaddingAndSpacing) {
    RectTransform* row = Place("row", Root(), {0, 0}, {400, 100});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(20);
    // With force expand on, the children would share the row's spare width and would not keep
    // their preferred 50 and 80.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child(row, "a", 50, 30);
    RectTransform* b = Child(row, "b", 80, 40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Upper-left alignment: from the top-left corner less the padding.
    ExpectRect(a->WorldRect(), 10, 100 - 5 - 30, 50, 30);
    // The x of 80 is 10 of padding, 50 for a and 20 of spacing.
    ExpectRect(b->WorldRect(), 80, 100 - 5 - 40, 80, 40);
    EXPECT_NEAR(group->PreferredWidth(), 10 + 50 + 20 + 80 + 10, 1e-3f);
}

TEST_F(Layout, FlexibleChildrenShareTheFreeSpace) {
    RectTransform* row = Place("row", Root(), {0, 0}, {400, 100});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    RectTransform* fixed = Child(row, "fixed", 100, 10);
    RectTransform* flex1 = Child(row, "flex1", 0, 10, 1);
    RectTransform* flex3 = Child(row, "flex3", 0, 10, 3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(fixed->Width(), 100, 1e-3f);
    // The fixed child leaves 300 of the 400 free, shared 1 to 3 as 75 and 225. The last child then
    // starts at 100 + 75 = 175.
    EXPECT_NEAR(flex1->Width(), 75, 1e-3f);
    EXPECT_NEAR(flex3->Width(), 225, 1e-3f);
    EXPECT_NEAR(flex3->WorldRect().x, 175, 1e-3f);
    EXPECT_NEAR(fixed->Height(), 100, 1e-3f) << "force expand height fills the row";
}

TEST_F(Layout, VerticalGroupWithContentSizeFitterGrowsWithItsChildren) {
    RectTransform* column = Place("column", Root(), {0, 0}, {200, 10});
    // With the pivot on the top edge and its position at 300, the column grows downwards and its
    // top stays put.
    column->SetPivot({0, 1});
    column->SetAnchoredPosition({0, 300});
    auto* group = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(5);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(false);
    auto* fitter = column->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) Child(column, "row" + std::to_string(i), 10, 40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_NEAR(column->Height(), 4 * 40 + 3 * 5, 1e-3f);
    Transform* last = column->GetTransform()->GetChild(3);
    // The column is 175 high, so its bottom, and that of the last row, is at 125. The rows prefer
    // a width of 10 but are expanded to the full 200.
    ExpectRect(last->GetGameObject()->GetComponent<RectTransform>()->WorldRect(), 0, 300 - 175, 200, 40);
}

TEST_F(Layout, GridFillsRowsFromTheUpperLeft) {
    RectTransform* grid = Place("grid", Root(), {0, 0}, {330, 300});
    auto* group = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    group->SetCellSize({100, 50});
    group->SetSpacing({10, 10});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Place("c" + std::to_string(i), grid->GetTransform(), {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Three cells and two gaps take 320 of the 330 width, so the fourth cell wraps. The first
    // row's bottom is 300 - 50 = 250 and the next is 60 lower, at 190.
    ExpectRect(cells[0]->WorldRect(), 0, 250, 100, 50);
    ExpectRect(cells[2]->WorldRect(), 220, 250, 100, 50);
    ExpectRect(cells[3]->WorldRect(), 0, 190, 100, 50);
    group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // With two columns the third cell opens the second row, and five cells need three rows: 150 of
    // cells plus 20 of gaps.
    ExpectRect(cells[2]->WorldRect(), 0, 190, 100, 50);
    EXPECT_NEAR(group->PreferredHeight(), 3 * 50 + 2 * 10, 1e-3f);
}

TEST_F(Layout, IgnoredAndInactiveChildrenAreLeftOut) {
    RectTransform* row = Place("row", Root(), {0, 0}, {400, 100});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    RectTransform* a = Child(row, "a", 50, 10);
    RectTransform* hidden = Child(row, "hidden", 50, 10);
    RectTransform* free = Child(row, "free", 50, 10);
    RectTransform* b = Child(row, "b", 50, 10);
    hidden->GetGameObject()->SetActive(false);
    free->GetGameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // Placed by hand before the rebuild, so the group would pull it back into the row if it did
    // not honour the ignore flag.
    free->SetAnchoredPosition({300, 0});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(a->WorldRect().x, 0, 1e-3f);
    // Right after a, since neither the hidden nor the free child takes up any room.
    EXPECT_NEAR(b->WorldRect().x, 50, 1e-3f);
    EXPECT_NEAR(free->WorldRect().x, 300, 1e-3f);
}

TEST_F(Layout, DirtyLayoutIsRebuiltBeforeDrawingAndADisabledGroupLeavesChildrenAlone) {
    RectTransform* row = Place("row", Root(), {0, 0}, {400, 100});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    Child(row, "a", 50, 10);
    RectTransform* b = Child(row, "b", 50, 10);
    // No forced rebuild here: building the draw lists has to run the pending layout first.
    ui->BuildDrawLists();
    EXPECT_NEAR(b->WorldRect().x, 50, 1e-3f);

    group->SetEnabled(false);
    // A position the group would never choose, so finding it unchanged after the next build shows
    // that the disabled group did nothing.
    b->SetAnchoredPosition({200, 0});
    StepFrames(1);
    ui->BuildDrawLists();
    EXPECT_NEAR(b->WorldRect().x, 200, 1e-3f);
    group->SetEnabled(true);
    StepFrames(1);
    ui->BuildDrawLists();
    // Enabling the group is itself enough to trigger a new layout, which takes b back to its place
    // after a.
    EXPECT_NEAR(b->WorldRect().x, 50, 1e-3f);
}

TEST_F(Layout, TextWithAFitterTakesItsPreferredSize) {
    RectTransform* rt = Place("label", Root(), {0, 0}, {10, 10});
    auto* text = rt->GetGameObject()->AddComponent<Text>();
    text->SetText("Some words");
    text->SetFontSize(20);
    auto* fitter = rt->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_NEAR(rt->Width(), text->PreferredWidth(), 1e-3f);
    // Keeps the comparison above from passing on an empty or unmeasured text.
    EXPECT_GT(rt->Width(), 50.f);
    // The fitted width must hold the whole text, or rounding would wrap it onto a second line.
    EXPECT_EQ(text->Layout().lines.size(), 1u);
    EXPECT_NEAR(rt->Height(), text->PreferredHeight(), 1e-3f);
}

// Counts the layouts that reach the row.
class LayoutProbe final : public Component, public ILayoutController {
public:
    // Only the horizontal pass is counted, so one full layout of the row adds one and not two.
    void SetLayoutHorizontal() override { ++layouts; }
    void SetLayoutVertical() override {}
    int layouts = 0;
};

// What the text child b takes in the row.
float MiddleWidth(const std::vector<RectTransform*>& kids) {
    // The larger of the text's preferred width and the minimum width of 50 that the test sets on
    // b.
    return std::max(50.f, kids[1]->GetGameObject()->GetComponent<Text>()->PreferredWidth());
}

// One case of the parameterized test. The name becomes part of the test's name, so it must be
// unique and may hold only letters and digits.
struct LayoutChange {
    const char* name;
    // Changes something in a row of children a, b, c (50 wide each, text on b); returns the x that
    // c must stand at after the next layout.
    std::function<float(RectTransform* row, std::vector<RectTransform*>& kids)> apply;
};

class LayoutAfterAChange : public Layout, public ::testing::WithParamInterface<LayoutChange> {};

TEST_P(LayoutAfterAChange, IsRedoneBeforeTheNextDrawAndOnlyThen) {
    RectTransform* row = Place("row", Root(), {0, 0}, {400, 100});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    auto* probe = row->GetGameObject()->AddComponent<LayoutProbe>();
    // The -1 leaves b's preferred width unset, so the Text added below supplies it.
    std::vector<RectTransform*> kids{Child(row, "a", 50, 10), Child(row, "b", -1, 10), Child(row, "c", 50, 10)};
    auto* text = kids[1]->GetGameObject()->AddComponent<Text>();
    text->SetText("mmmm");
    // Keeps b at 50 when its Text no longer gives a width, which the ElementDisabled case relies
    // on.
    kids[1]->GetGameObject()->GetComponent<LayoutElement>()->SetMinWidth(50);
    ui->BuildDrawLists();
    ASSERT_NEAR(kids[2]->WorldRect().x, 50 + MiddleWidth(kids), 1e-3f);

    // What layout does not read leaves it alone.
    text->SetColor({1, 0, 0, 1});
    kids[0]->GetTransform()->SetLocalScale({2, 2, 1});
    text->SetText("mmmm");
    StepFrames(2);
    ui->BuildDrawLists();
    // Taken after a build, so that work already pending is not counted against the change under
    // test.
    const int before = probe->layouts;
    ui->BuildDrawLists();
    EXPECT_EQ(probe->layouts, before);

    // Applied only after the baseline count. The case works out the expected x itself, since it
    // may alter the very widths that the sum depends on.
    const float expected = GetParam().apply(row, kids);
    StepFrames(1);
    ui->BuildDrawLists();
    // Exactly one: a missing layout would leave c in its old place, and a second would mean the
    // same change was handled twice.
    EXPECT_EQ(probe->layouts, before + 1);
    EXPECT_NEAR(kids[2]->WorldRect().x, expected, 1e-3f);
    // The layout has just written sizes and positions to the children. If those writes marked the
    // row dirty again, it would be laid out on every draw.
    ui->BuildDrawLists();
    EXPECT_EQ(probe->layouts, before + 1) << "a layout settles what it wrote";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutAfterAChange,
    ::testing::Values(
        LayoutChange{"TextChanged",
                     [](RectTransform*, std::vector<RectTransform*>& k) {
                         auto* t = k[1]->GetGameObject()->GetComponent<Text>();
                         t->SetText("mmmmmmmmmmmmmmmm");
                         // Read after the new text is set, so this is the new width. The minimum
                         // of 50 is left out because the long text is wider than that.
                         return 50 + t->PreferredWidth();
                     }},
        LayoutChange{"ChildDeactivated",
                     [](RectTransform*, std::vector<RectTransform*>& k) {
                         k[1]->GetGameObject()->SetActive(false);
                         return 50.f;
                     }},
        LayoutChange{"ChildDestroyed",
                     [](RectTransform*, std::vector<RectTransform*>& k) {
                         // The pointer in k[1] must not be used after this. The test reads only
                         // k[2] from here on.
                         Engine::Get().Destroy(k[1]->GetGameObject());
                         return 50.f;
                     }},
        LayoutChange{"SiblingsReordered",
                     [](RectTransform*, std::vector<RectTransform*>& k) {
                         // c now leads the row, so it stands at the left edge whatever the widths
                         // of the others.
                         k[2]->GetTransform()->SetAsFirstSibling();
                         return 0.f;
                     }},
        LayoutChange{"ChildMovedAway",
                     [](RectTransform* row, std::vector<RectTransform*>& k) {
                         // With a out of the row, b starts at 0 and c follows it directly.
                         k[0]->GetTransform()->SetParent(row->GetTransform()->Parent(), false);
                         return MiddleWidth(k);
                     }},
        LayoutChange{"ElementSizeChanged",
                     [](RectTransform*, std::vector<RectTransform*>& k) {
                         k[0]->GetGameObject()->GetComponent<LayoutElement>()->SetPreferredWidth(80);
                         return 80 + MiddleWidth(k);
                     }},
        LayoutChange{"GroupSpacingChanged",
                     [](RectTransform* row, std::vector<RectTransform*>& k) {
                         row->GetGameObject()->GetComponent<HorizontalLayoutGroup>()->SetSpacing(10);
                         // Two gaps lie before c, one on each side of b.
                         return 50 + 10 + MiddleWidth(k) + 10;
                     }},
        LayoutChange{"ElementDisabled",
                     [](RectTransform*, std::vector<RectTransform*>& k) {
                         // Without the Text only the LayoutElement on b counts, and its minimum
                         // gives 50.
                         k[1]->GetGameObject()->GetComponent<Text>()->SetEnabled(false);
                         return 50 + 50.f;
                     }},
        LayoutChange{"RowRightAligned",
                     [](RectTransform* row, std::vector<RectTransform*>&) {
                         row->GetGameObject()->GetComponent<HorizontalLayoutGroup>()->SetChildAlignment(
                             TextAnchor::UpperRight);
                         // c is the last child, so its right edge meets the row's end at 400.
                         return 400 - 50.f;
                     }},
        LayoutChange{"RowResized",
                     [](RectTransform* row, std::vector<RectTransform*>& k) {
                         row->SetSizeDelta({300, 100});
                         // The row is aligned to the left, so c stays where it was. What this case
                         // shows is that a new size still causes a layout.
                         return 50 + MiddleWidth(k);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
