/*
 * Covers shared helpers: delayed calls, back-and-forth tweens, UI panels and singletons, and small
 * functions for groups, rectangles and text. The fixture registers two empty scenes and loads the
 * first, so a test can change scene while a call is pending. Tests step frames or seconds by hand,
 * which lets them look just before and just after a deadline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/UiSceneSingleton.h"
#include "game/foundation/Util.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using engine::GameObject;
using engine::Vector2;

// Adds nothing to the singleton template; its name is what the log prints when a second one is
// refused.
class Banner : public UiSceneSingleton<Banner> {};

class DelayedAndUiTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine->RegisterScene(0, "first", [](engine::Scene&) {});
        engine->RegisterScene(1, "second", [](engine::Scene&) {});
        engine->LoadSceneNow(0);
    }
};

TEST_F(DelayedAndUiTest, ZeroDelayRunsInsideTheCallAnyOtherInALaterFrame) {
    std::vector<std::string> calls;
    Util::Delayed(0, [&] { calls.push_back("zero"); });
    EXPECT_EQ(calls, std::vector<std::string>{"zero"});
    Util::Delayed(0.0001f, [&] { calls.push_back("tiny"); });
    // A negative delay is not treated as zero: it waits for a later frame like the tiny one and
    // keeps its place behind it.
    Util::Delayed(-1, [&] { calls.push_back("negative"); });
    EXPECT_EQ(calls.size(), 1u);
    StepFrames(1);
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero", "tiny", "negative"}));
}

TEST_F(DelayedAndUiTest, DelayedCallsOutliveTheirSceneAndCaller) {
    GameObject* caller = GameObject::Create("caller");
    int fired = 0;
    Util::Delayed(0.5f, [&fired] { ++fired; });
    engine::Tweens::Kill(caller);  // nothing done by target touches a delayed call
    engine::Destroy(caller);
    engine->LoadSceneNow(1);
    // 0.4 s is before the deadline and 0.6 s after it. The count must still reach exactly 1
    // although the caller and its scene are gone.
    StepSeconds(0.4f);
    EXPECT_EQ(fired, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedAndUiTest, YoYoLoopsForwardsAndBack) {
    float value = 0;
    auto tween = engine::Tweens::To<float>(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f);
    Util::YoYo(tween, 2, engine::Ease::Linear);
    // Two linear legs of 0.5 s each: at 0.55 s the value has just turned and stands near 1 - 0.05
    // / 0.5 = 0.9, and at 1.05 s it has come back to 0.
    StepSeconds(0.55f);
    EXPECT_GT(value, 0.8f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(DelayedAndUiTest, PanelsFindTheirPartsAndWarnAboutMissingOnes) {
    GameObject* full = GameObject::Create("full");
    auto* rect = full->AddComponent<engine::RectTransform>();
    auto* group = full->AddComponent<engine::CanvasGroup>();
    auto* panel = full->AddComponent<UiPanel>();
    EXPECT_EQ(panel->rectTransform.Get(), rect);
    EXPECT_EQ(panel->canvasGroup.Get(), group);

    // Capturing starts after the complete panel is made, so the two warnings belong to the bare
    // one, which lacks both a rectangle and a canvas group.
    engine::LogCapture log;
    auto* bare = GameObject::Create("bare")->AddComponent<Banner>();
    EXPECT_EQ(Banner::get(), bare);
    EXPECT_EQ(bare->canvasGroup.Get(), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.rfind("warning: ", 0), 0u) << line;

    log.Clear();
    // The refusal is the only line: the duplicate is turned away without the two warnings about
    // missing parts.
    GameObject::Create("second")->AddComponent<Banner>();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"PREVENT CREATING COMPONENT Banner"});
}

TEST_F(DelayedAndUiTest, VisibilityHelpersSetAlphaAndFlags) {
    auto* group = GameObject::Create("panel")->AddComponent<engine::CanvasGroup>();
    // An alpha that neither extreme would give, so it shows that SetClickable changes the flags
    // and leaves the alpha alone.
    group->SetAlpha(0.4f);
    Util::SetClickable(group, false);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.4f);
    Util::SetVisibleAndClickable(group, true);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    EXPECT_TRUE(group->Interactable() && group->BlocksRaycasts());
    Util::SetVisibleAndClickable(group, false);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    EXPECT_FALSE(group->Interactable() || group->BlocksRaycasts());
}

TEST_F(DelayedAndUiTest, RectangleHelpersKeepThePlaceAndSetInsets) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 200});
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    auto* rect = child->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 50});
    // Taken before the pivot changes. A new pivot alone would shift the rectangle, so the helper
    // has to move it back to keep the same corner.
    auto before = rect->WorldRect();
    Util::SetPivot(rect, {0, 1});
    EXPECT_EQ(rect->Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(rect->WorldRect().Min(), before.Min());

    // Stretched to the parent's 400 by 200, the insets give a width of 400 - 10 - 20 = 370. Right
    // and top count inwards from the far corner, which is why OffsetMax is negative.
    rect->SetAnchors({0, 0}, {1, 1});
    Util::SetLeft(rect, 10);
    Util::SetRight(rect, 20);
    Util::SetTop(rect, 30);
    Util::SetBottom(rect, 40);
    EXPECT_EQ(rect->OffsetMin(), (Vector2{10, 40}));
    EXPECT_EQ(rect->OffsetMax(), (Vector2{-20, -30}));
    EXPECT_FLOAT_EQ(rect->Width(), 370.f);
    // With stretched anchors the size delta is not the width, so the value written is what gets
    // compared.
    Util::SetWidth(rect, 55);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 55.f);
    EXPECT_EQ(Util::GetRectTransform(child->GetTransform()), rect);
}

TEST_F(DelayedAndUiTest, TextWithUpdateSetsTheTextAndSurvivesItsRemoval) {
    GameObject* row = GameObject::Create("row");
    row->AddComponent<engine::RectTransform>();
    GameObject* label = GameObject::Create("label", row->GetTransform());
    label->AddComponent<engine::RectTransform>();
    auto* text = label->AddComponent<engine::Text>();
    Util::SetTextWithUpdate(text, "1500", true);
    EXPECT_EQ(text->GetText(), "1500");
    // Takes the label away with its row while the rebuilds queued by SetTextWithUpdate are still
    // waiting.
    engine::Destroy(row);
    StepSeconds(0.5f);  // the delayed rebuilds find nothing and do nothing
}

}  // namespace
}  // namespace kestrel
