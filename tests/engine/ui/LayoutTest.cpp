#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTest.h"

using namespace kestrel::engine;
using kestrel::test::UiTest;

namespace {

class Layout : public UiTest {
protected:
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
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child(row, "a", 50, 30);
    RectTransform* b = Child(row, "b", 80, 40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Upper-left alignment: from the top-left corner less the padding.
    ExpectRect(a->WorldRect(), 10, 100 - 5 - 30, 50, 30);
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
    EXPECT_NEAR(flex1->Width(), 75, 1e-3f);
    EXPECT_NEAR(flex3->Width(), 225, 1e-3f);
    EXPECT_NEAR(flex3->WorldRect().x, 175, 1e-3f);
    EXPECT_NEAR(fixed->Height(), 100, 1e-3f) << "force expand height fills the row";
}

TEST_F(Layout, VerticalGroupWithContentSizeFitterGrowsWithItsChildren) {
    RectTransform* column = Place("column", Root(), {0, 0}, {200, 10});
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
    ExpectRect(cells[0]->WorldRect(), 0, 250, 100, 50);
    ExpectRect(cells[2]->WorldRect(), 220, 250, 100, 50);
    ExpectRect(cells[3]->WorldRect(), 0, 190, 100, 50);
    group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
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
    free->SetAnchoredPosition({300, 0});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(a->WorldRect().x, 0, 1e-3f);
    EXPECT_NEAR(b->WorldRect().x, 50, 1e-3f);
    EXPECT_NEAR(free->WorldRect().x, 300, 1e-3f);
}

TEST_F(Layout, DirtyLayoutIsRebuiltBeforeDrawingAndADisabledGroupLeavesChildrenAlone) {
    RectTransform* row = Place("row", Root(), {0, 0}, {400, 100});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    Child(row, "a", 50, 10);
    RectTransform* b = Child(row, "b", 50, 10);
    ui->BuildDrawLists();
    EXPECT_NEAR(b->WorldRect().x, 50, 1e-3f);

    group->SetEnabled(false);
    b->SetAnchoredPosition({200, 0});
    StepFrames(1);
    ui->BuildDrawLists();
    EXPECT_NEAR(b->WorldRect().x, 200, 1e-3f);
    group->SetEnabled(true);
    StepFrames(1);
    ui->BuildDrawLists();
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
    EXPECT_GT(rt->Width(), 50.f);
    EXPECT_EQ(text->Layout().lines.size(), 1u);
    EXPECT_NEAR(rt->Height(), text->PreferredHeight(), 1e-3f);
}

}  // namespace
