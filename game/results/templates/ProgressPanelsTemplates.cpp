/*
 * Builds in code the panels a player taps through after a match, and the small score token that
 * flies on the first of them. Each panel builder makes a hidden full-screen root, adds the screen
 * component, binds the tap, then creates pictures and labels and hands the screen references to
 * the ones it works with. The token sits on no panel: it is registered as a template under a name,
 * and the rank screen is given that name to make copies from.
 */
#include "game/results/templates/ProgressPanelsTemplates.h"

#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/Util.h"
#include "game/progression/RankBadges.h"
#include "game/progression/RankUiManager.h"
#include "game/progression/bindings/BindingScoreText.h"
#include "game/results/panels/RankScoreItem.h"
#include "game/results/panels/ResultNewRankRewardScreen.h"
#include "game/results/panels/ResultRankScreen.h"
#include "game/results/panels/ResultRewardScreen.h"
#include "game/results/templates/ResultsWidgets.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using RW = ResultsWidgets;
using W = UiWidgets;
namespace icons = content::icons;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr float kBadgeSize = 92;
constexpr float kBarWidth = 240;

// The badge with its glow, the rank name, the progress bar and "120/500" under it.
RankUiManager& AddRankView(GameObject& panel, ResultRankScreen& screen) {
    GameObject& view = W::Node(panel, "RankView", W::At(kCentre, {0, -10}, {kBarWidth, 200}));
    auto* ui = view.AddComponent<RankUiManager>();
    // Made before the badge so that it is drawn behind it; at 118 across against 92 it stands out
    // by 13 on each side.
    W::Icon(view, "Glow", icons::kCircle, W::At(kCentre, {0, 40}, {118, 118}), {1, 1, 1, 0.07f});
    engine::Image* badge = W::Icon(view, "RankBadge", RankBadges::kPathPrefix + std::string("1"),
                                   W::At(kCentre, {0, 40}, {kBadgeSize, kBadgeSize}));
    // The badge and the name are each handed out twice: the rank manager gets the component that
    // shows the content, the screen gets the transform of the same object, so it can move or scale
    // them apart from what they show.
    ui->rankImage.Reset(badge);
    screen.rankRectTransform.Reset(badge->GetGameObject()->GetComponent<engine::RectTransform>());
    screen.rank.Reset(badge->GetTransform());
    engine::Text* name = W::Label(view, "RankName", "", 22, W::At(kCentre, {0, -30}, {kBarWidth, 28}),
                                  TextAnchor::MiddleCenter, true);
    ui->rankName.Reset(name);
    screen.rankNameText.Reset(name->GetTransform());

    GameObject& track = W::Node(view, "Progress", W::At(kCentre, {0, -56}, {kBarWidth, 8}));
    auto* groove = track.AddComponent<engine::Image>();
    groove->SetColor({1, 1, 1, 0.12f});
    groove->SetRaycastTarget(false);
    GameObject& fill = W::Node(track, "Fill", W::Fill());
    // The fill stretches over the whole groove and its fill amount decides how much is drawn from
    // the left, so the rectangle keeps its size: an amount of 0.24, as for 120/500, shows 57.6 of
    // the 240 units.
    auto* bar = fill.AddComponent<engine::Image>();
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillOrigin(engine::Image::kOriginLeft);
    bar->SetColor(RW::kAccentColor);
    bar->SetRaycastTarget(false);
    ui->fill.Reset(bar);
    W::Label(view, "Score", "", 12, W::At(kCentre, {0, -73}, {kBarWidth, 16}), TextAnchor::MiddleCenter, true,
             UiWidgets::kDimTextColor)
        ->GetGameObject()
        ->AddComponent<BindingScoreText>();
    return *ui;
}

// A spray's frame: it pops in with its picture, which stays empty until the collection grants one.
void AddSprayFrame(GameObject& panel, ResultNewRankRewardScreen& screen, int index) {
    // Index 1 is the middle: indices 0, 1 and 2 give x of -132, 0 and 132, which leaves 20 between
    // frames 112 wide.
    const float x = (static_cast<float>(index) - 1) * 132;
    GameObject& frame =
        W::Node(panel, "Spray" + std::to_string(index + 1), W::At(kCentre, {x, -4}, {112, 112}));
    W::Card(frame, {1, 1, 1, 0.1f});
    // Both lists grow by one in each call, so the same index finds a frame here and its picture in
    // sprayImages.
    screen.sprayFrames.emplace_back(frame.AddComponent<engine::CanvasGroup>());
    W::Card(W::Node(frame, "Inner", W::Fill(4)), UiWidgets::kCardColor);
    auto* picture = W::Node(frame, "Picture", W::Fill(8)).AddComponent<engine::Image>();
    picture->SetRaycastTarget(false);
    picture->SetEnabled(false);
    screen.sprayImages.emplace_back(picture);
}

// A big number with its caption under it, on a card.
engine::Text* StatCard(GameObject& panel, const char* name, const char* caption, std::string_view icon,
                       float x) {
    // With x at -76 and 76 the two cards span -144 to -8 and 8 to 144, leaving 16 between them.
    GameObject& card = W::Node(panel, name, W::At(kCentre, {x, 18}, {136, 92}));
    W::Card(card);
    W::Icon(card, "Icon", icon, W::At({0.5f, 1}, {0, -16}, {16, 16}), UiWidgets::kDimTextColor);
    W::Label(card, "Caption", caption, 11, W::Box{{0, 0}, {1, 0}, {0, 8}, {0, 14}, {0.5f, 0}},
             TextAnchor::MiddleCenter, true, UiWidgets::kDimTextColor);
    return W::Label(card, "Value", "0", 38, W::At(kCentre, {0, 0}, {130, 44}), TextAnchor::MiddleCenter,
                    true);
}

}  // namespace

void ProgressPanelsTemplates::AddRankPanel(GameObject& canvas) {
    GameObject& panel = RW::PanelRoot(canvas, "RankPanel");
    auto* screen = panel.AddComponent<ResultRankScreen>();
    RW::TapToClose(panel, *screen);
    RW::Heading(panel, "Heading", "MATCH SCORE", 13, 24, UiWidgets::kDimTextColor);
    screen->matchScoreText.Reset(RW::Heading(panel, "MatchScore", "+0", 40, 56, RW::kAccentColor));
    AddRankView(panel, *screen);
    screen->scoreItemTemplate = RankScoreItem::kTemplate;
    // Over everything else, so the tokens fly in front of the badge.
    screen->scoreItemsHolder.Reset(W::Node(panel, "ScoreItems", W::Fill()).GetTransform());
    screen->tapToContinue.Reset(RW::Hint(panel));
}

// The frames come from a loop over kSprays, but the spacing in AddSprayFrame and the number in the
// caption are written for three, so a change of the count has to reach those as well.
void ProgressPanelsTemplates::AddNewRankRewardPanel(GameObject& canvas) {
    GameObject& panel = RW::PanelRoot(canvas, "NewRankRewardPanel");
    auto* screen = panel.AddComponent<ResultNewRankRewardScreen>();
    RW::TapToClose(panel, *screen);
    RW::Heading(panel, "Heading", "NEW RANK!", 34, 40, Colors::yellow);
    screen->rankNameText.Reset(RW::Heading(panel, "RankName", "", 18, 76));
    RW::Heading(panel, "Caption", "YOUR REWARD: 3 SPRAYS", 12, 104, UiWidgets::kDimTextColor);
    for (int i = 0; i < ResultNewRankRewardScreen::kSprays; ++i) AddSprayFrame(panel, *screen, i);
    screen->tapToContinue.Reset(RW::Hint(panel));
}

void ProgressPanelsTemplates::AddRewardPanel(GameObject& canvas) {
    GameObject& panel = RW::PanelRoot(canvas, "RewardPanel");
    auto* screen = panel.AddComponent<ResultRewardScreen>();
    RW::TapToClose(panel, *screen);
    RW::Heading(panel, "Heading", "MATCH REWARD", 13, 24, UiWidgets::kDimTextColor);
    screen->teamWinText.Reset(RW::Heading(panel, "TeamWin", "", 40, 58));
    screen->killsText.Reset(StatCard(panel, "Kills", "KILLS", icons::kAim, -76));
    screen->headshotsText.Reset(StatCard(panel, "Headshots", "HEADSHOTS", icons::kHeadshot, 76));

    // The coin and the figure stay together in the middle, however long the figure is.
    GameObject& coins = W::Node(panel, "Coins", W::At(kCentre, {0, -70}, {280, 48}));
    // The group sets the children's widths but not their heights. Without forced expansion the
    // pair keeps its own width and is centred as one block: a figure 60 wide makes 28 + 10 + 60 =
    // 98, leaving 91 free on each side of the 280.
    auto* line = coins.AddComponent<engine::HorizontalLayoutGroup>();
    line->SetSpacing(10);
    line->SetChildAlignment(TextAnchor::MiddleCenter);
    line->SetChildControlWidth(true);
    line->SetChildControlHeight(false);
    line->SetChildForceExpandWidth(false);
    line->SetChildForceExpandHeight(false);
    engine::Image* coin =
        W::Icon(coins, "CoinIcon", icons::kCoin, W::At(kCentre, {0, 0}, {28, 28}), Colors::orange);
    // The group controls widths, so the coin has to state its 28 to the group; the width in its
    // box above does not hold.
    coin->GetGameObject()->AddComponent<engine::LayoutElement>()->SetPreferredWidth(28);
    screen->rewardText.Reset(W::Label(coins, "Reward", "0", 36, W::At(kCentre, {0, 0}, {120, 44}),
                                      TextAnchor::MiddleLeft, true, Colors::orange));
    W::Label(panel, "CoinsCaption", "COINS EARNED", 11, W::At(kCentre, {0, -100}, {280, 14}),
             TextAnchor::MiddleCenter, true, UiWidgets::kDimTextColor);
    screen->tapToContinue.Reset(RW::Hint(panel));
}

void ProgressPanelsTemplates::BuildScoreItem(GameObject& root) {
    W::Place(root, W::At(kCentre, {0, 0}, {38, 22}));
    // Tokens fly over the panel, so they must let taps through to it.
    root.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    W::Card(root, Util::ApplyAlpha(RW::kAccentColor, 0.92f));
    auto* item = root.AddComponent<RankScoreItem>();
    item->scoreText.Reset(
        W::Label(root, "Score", "", 13, W::Fill(), TextAnchor::MiddleCenter, true, {0.1f, 0.06f, 0, 1}));
}

// The name has to be the one AddRankPanel gives its screen, and must be registered before a token
// is made from it.
void ProgressPanelsTemplates::Register(engine::Resources& resources) {
    resources.RegisterTemplate(RankScoreItem::kTemplate, BuildScoreItem);
}

}  // namespace kestrel
