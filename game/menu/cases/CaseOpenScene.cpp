/*
 * Builds the case-opening scene in code: a root with the manager on it and three sibling panels,
 * one for each state. The builders make the nodes and store Refs to them in the screens' public
 * fields, which the screens later fill, fade and move. How nodes are grouped under canvas groups
 * therefore decides what can fade apart from the rest. The manager's Start then picks which panel
 * comes up first.
 */
#include "game/menu/cases/CaseOpenScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/PictureLoader.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/cases/CaseOpenManager.h"
#include "game/menu/cases/CaseScreens.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using M = MenuWidgets;
using W = UiWidgets;

engine::CanvasGroup* Group(GameObject& go) { return go.AddComponent<engine::CanvasGroup>(); }

void BuildSingle(GameObject& root) {
    GameObject& panel = M::Panel(root, "SingleCaseScreen");
    auto* screen = panel.AddComponent<SingleCaseScreen>();
    // The labels and the button sit in their own full-size groups, apart from the case picture, so
    // that on opening they fade out while the picture stays in sight and drops.
    GameObject& labels = W::Node(panel, "Labels", W::Fill());
    screen->elementsToHide.emplace_back(Group(labels));
    // A plain Label, not a StaticLabel, because SingleCaseScreen writes the text itself from the
    // rarity; the words here last until then.
    screen->caseLabel.Reset(W::Label(labels, "CaseName", "CASE", 26, W::At({0.5f, 1}, {0, -40}, {400, 40}),
                                     TextAnchor::MiddleCenter, true));
    screen->contentsLabel.Reset(W::Label(labels, "Contents", "", 15, W::At({0.5f, 1}, {0, -72}, {400, 24}),
                                         TextAnchor::MiddleCenter, false, W::kDimTextColor));
    GameObject& box = W::Node(panel, "CaseImage", W::At({0.5f, 0.5f}, {0, 5}, {170, 170}));
    auto* image = box.AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    screen->caseImage.Reset(image);
    GameObject& buttons = W::Node(panel, "Buttons", W::Fill());
    screen->elementsToHide.emplace_back(Group(buttons));
    M::TextButton(buttons, "CaseOpenButton", "OPEN", W::At({0.5f, 0}, {0, 30}, {200, 48}, {0.5f, 0}), true,
                  M::Call(screen, &SingleCaseScreen::OnOpenClick), 20);
}

GameObject& CaseChoice(GameObject& panel, const char* name, const char* caption, const char* picture, float x) {
    // The two boxes are 190 wide and placed at -115 and 115, so 230 - 190 = 40 stays free between
    // them.
    GameObject& box = W::Node(panel, name, W::At({0.5f, 0.5f}, {x, -5}, {190, 210}));
    M::Face(box, M::kSecondaryColor);
    W::Icon(box, "Picture", picture, W::At({0.5f, 1}, {0, -12}, {150, 150}, {0.5f, 1}), {1, 1, 1, 1});
    M::StaticLabel(box, "Caption", caption, 17, W::Box{{0, 0}, {1, 0}, {0, 10}, {0, 30}, {0.5f, 0}},
                   TextAnchor::MiddleCenter, true);
    return box;
}

void BuildChoose(GameObject& root) {
    GameObject& panel = M::Panel(root, "ChooseCaseScreen");
    auto* screen = panel.AddComponent<ChooseCaseScreen>();
    GameObject& top = W::Node(panel, "Top", W::Fill());
    screen->elementsToHide.emplace_back(Group(top));
    M::CloseButton(top, M::Call(screen, &ChooseCaseScreen::Close));
    M::Title(top, "CHOOSE A CASE");
    screen->countText.Reset(W::Label(top, "CasesCount", "", 15, W::At({0.5f, 0}, {0, 18}, {400, 24}, {0.5f, 0}),
                                     TextAnchor::MiddleCenter, false, W::kDimTextColor));
    // The counts in both captions are fixed text, while the number drawn comes from
    // CaseContents::SprayCount, so the two must be changed together.
    GameObject& common = CaseChoice(panel, "CommonCaseButton", "COMMON  ·  3 SPRAYS", CasePicturePath(Rarity::Common), -115);
    GameObject& rare = CaseChoice(panel, "RareCaseButton", "RARE  ·  10 SPRAYS", CasePicturePath(Rarity::Rare), 115);
    // The boxes hang on the panel and not under Top, so the box not chosen can fade with Top while
    // the chosen one plays its own exit.
    screen->commonCase.Reset(Group(common));
    screen->rareCase.Reset(Group(rare));
    // OnCaseClick takes an argument, which M::Call can't pass, so the lambdas do the same check on
    // a Ref by hand.
    engine::Ref<ChooseCaseScreen> ref(screen);
    common.AddComponent<engine::Button>()->onClick.AddListener([ref] { if (ref) ref->OnCaseClick(false); });
    rare.AddComponent<engine::Button>()->onClick.AddListener([ref] { if (ref) ref->OnCaseClick(true); });
}

void BuildPrize(GameObject& root) {
    GameObject& panel = M::Panel(root, "CasePrizeScreen");
    auto* screen = panel.AddComponent<CasePrizeScreen>();
    GameObject& title = W::Node(panel, "PrizeTitle", W::At({0.5f, 1}, {0, -24}, {420, 40}, {0.5f, 1}));
    screen->titleCanvasGroup.Reset(Group(title));
    M::StaticLabel(title, "Text", "NEW SPRAYS!", 26, W::Fill(), TextAnchor::MiddleCenter, true, M::kAccentColor);
    screen->celebrationHolder.Reset(
        W::Node(panel, "Celebration", W::At({0.5f, 0.5f}, {0, 0}, {10, 10})).GetComponent<engine::RectTransform>());
    // Room for two rows of five prizes as AddPrize lays them out: 5 * 74 + 4 * 12 = 418 wide and 2
    // * 74 + 12 = 160 high.
    GameObject& sprays = W::Node(panel, "Sprays", W::At({0.5f, 0.5f}, {0, 0}, {450, 170}));
    screen->spraysHolder.Reset(sprays.GetComponent<engine::RectTransform>());
    GameObject& button = W::Node(panel, "ContinueHolder", W::At({0.5f, 0}, {0, 24}, {220, 48}, {0.5f, 0}));
    // The group is on the holder around the button; CasePrizeScreen::Close asks it whether presses
    // count yet.
    screen->buttonCanvasGroup.Reset(Group(button));
    M::TextButton(button, "CaseContinueButton", "CONTINUE", W::Fill(), true, M::Call(screen, &CasePrizeScreen::Close), 20);
}

}  // namespace

void CaseOpenScene::Build() {
    GameObject& root = M::SceneRoot("CaseOpen");
    root.AddComponent<CaseOpenManager>();
    BuildChoose(root);
    BuildSingle(root);
    BuildPrize(root);
}

}  // namespace kestrel
