/*
 * Checks which object a pointer hits when UI images overlap. Each test places images whose
 * rectangles are easy to work out, then asks for the topmost object at chosen points. Between them
 * the tests cover sibling and canvas order, raycast flags, canvas groups, masks and transforms.
 * Points are in pixels with y going up.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Mask.h"
#include "engine/ui/draw/RectMask2D.h"
#include "tests/engine/ui/UiTest.h"

using namespace kestrel::engine;
using kestrel::test::UiTest;

namespace {

class HitTest : public UiTest {
protected:
    GameObject* Top(Vector2 p) { return events->RaycastTop(p); }
};

TEST_F(HitTest, LaterSiblingsAndChildrenAreOnTop) {
    Image* back = PlaceImage("back", Root(), {0, 0}, {100, 100});
    Image* front = PlaceImage("front", Root(), {50, 50}, {100, 100});
    Image* child = PlaceImage("child", back->GetTransform(), {10, 10}, {20, 20});
    // Back covers 0 to 100 and front 50 to 150 on both axes, so (60, 60) lies in both and sibling
    // order decides. (40, 40) lies in back alone.
    EXPECT_EQ(Top({60, 60}), front->GetGameObject());
    EXPECT_EQ(Top({20, 20}), child->GetGameObject());
    EXPECT_EQ(Top({40, 40}), back->GetGameObject());
    EXPECT_EQ(Top({300, 300}), nullptr);
    front->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(Top({60, 60}), back->GetGameObject());
}

TEST_F(HitTest, RaycastTargetOffAndInactiveObjectsLetPointersThrough) {
    Image* back = PlaceImage("back", Root(), {0, 0}, {100, 100});
    Image* front = PlaceImage("front", Root(), {0, 0}, {100, 100});
    front->SetRaycastTarget(false);
    EXPECT_EQ(Top({50, 50}), back->GetGameObject());
    front->SetRaycastTarget(true);
    front->GetGameObject()->SetActive(false);
    EXPECT_EQ(Top({50, 50}), back->GetGameObject());
}

TEST_F(HitTest, CanvasGroupBlocksRaycastsButAlphaDoesNot) {
    Image* back = PlaceImage("back", Root(), {0, 0}, {100, 100});
    Image* panel = PlaceImage("panel", Root(), {0, 0}, {100, 100});
    Image* button = PlaceImage("button", panel->GetTransform(), {10, 10}, {30, 30});
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();

    group->SetAlpha(0);
    EXPECT_EQ(Top({20, 20}), button->GetGameObject()) << "an invisible panel still catches touches";
    group->SetBlocksRaycasts(false);
    // The panel's group also covers the button below it, so both drop out and the hit falls to
    // back.
    EXPECT_EQ(Top({20, 20}), back->GetGameObject());

    // A group that ignores its parents decides alone.
    auto* inner = button->GetGameObject()->AddComponent<CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(Top({20, 20}), button->GetGameObject());
}

TEST_F(HitTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    RectTransform* outer = Place("outer", Root(), {0, 0}, {100, 100});
    RectTransform* inner = Place("inner", outer->GetTransform(), {0, 0}, {100, 100});
    auto* g1 = outer->GetGameObject()->AddComponent<CanvasGroup>();
    auto* g2 = inner->GetGameObject()->AddComponent<CanvasGroup>();
    g1->SetAlpha(0.5f);
    g2->SetAlpha(0.5f);
    g1->SetInteractable(false);
    // Alphas multiply up the chain, 0.5 * 0.5 = 0.25, while one false flag is enough to forbid
    // interaction. Raycasts stay allowed because neither group turned them off.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->GetGameObject()), 0.25f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner->GetGameObject()));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(inner->GetGameObject()));
    g2->SetIgnoreParentGroups(true);
    // Cut off from the outer group, the inner one counts only its own alpha and its own flags.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->GetGameObject()), 0.5f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner->GetGameObject()));
}

TEST_F(HitTest, MasksHideChildrenOutsideTheirRectangle) {
    for (int useRectMask = 0; useRectMask < 2; ++useRectMask) {
        Image* viewport = PlaceImage("viewport", Root(), {0, 0}, {100, 100});
        if (useRectMask)
            viewport->GetGameObject()->AddComponent<RectMask2D>();
        else
            viewport->GetGameObject()->AddComponent<Mask>();
        // The item spans 50 to 150 while the viewport ends at 100, so (75, 75) is in both and
        // (125, 125) is in the item alone.
        Image* item = PlaceImage("item", viewport->GetTransform(), {50, 50}, {100, 100});
        EXPECT_EQ(Top({75, 75}), item->GetGameObject());
        EXPECT_EQ(Top({125, 125}), nullptr) << "the part of the item outside the mask is not touchable";
        // Clears this pass's objects so that the next pass hits only its own viewport and item.
        Destroy(viewport->GetGameObject());
    }
}

TEST_F(HitTest, HigherSortOrderCanvasIsOnTop) {
    Image* low = PlaceImage("low", Root(), {0, 0}, {100, 100});
    GameObject* overlayGo = GameObject::Create("Overlay");
    overlayGo->AddComponent<RectTransform>();
    auto* overlay = overlayGo->AddComponent<Canvas>();
    Image* high = PlaceImage("high", overlayGo->GetTransform(), {0, 0}, {100, 100});
    overlay->SetSortOrder(5);
    EXPECT_EQ(Top({50, 50}), high->GetGameObject());
    // The same overlap with the overlay's order now below the first canvas, so the hit must change
    // sides with no change to the objects.
    overlay->SetSortOrder(-5);
    EXPECT_EQ(Top({50, 50}), low->GetGameObject());
}

TEST_F(HitTest, ScaleAndRotationAreHonoured) {
    Image* img = PlaceImage("img", Root(), {100, 100}, {50, 50});
    img->GetTransform()->SetLocalScale({2, 2, 1});
    // Scaling by 2 about the pivot at (100, 100) stretches the square to 200, which takes in 190.
    // At scale 1 it ends at 150.
    EXPECT_EQ(Top({190, 190}), img->GetGameObject());
    img->GetTransform()->SetLocalScale({1, 1, 1});
    EXPECT_EQ(Top({190, 190}), nullptr);
    // Turned 90 degrees about its lower-left pivot, the square now lies to the left of it.
    img->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    // After the turn the square covers x 50 to 100 and y 100 to 150, so its old centre (125, 125)
    // is empty.
    EXPECT_EQ(Top({75, 125}), img->GetGameObject());
    EXPECT_EQ(Top({125, 125}), nullptr);
}

}  // namespace
