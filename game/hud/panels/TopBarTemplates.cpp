/*
 * Builds the widget trees of the two top bars and of the balance mark, and registers the builders
 * under template names. A bar's builder stretches its root over the parent and adds the manager
 * component before the pieces, because the pieces are handed to it or call back into it. In the
 * classic bar, positions are worked outwards from the clock at the top centre and mirrored for the
 * two sides. Button callbacks hold the manager through a Ref that is checked at the press, so they
 * do nothing once it is gone.
 */
#include "game/hud/panels/TopBarTemplates.h"

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/PictureLoader.h"
#include "game/foundation/Util.h"
#include "game/hud/gungame/GunGameStandings.h"
#include "game/hud/gungame/GunGameTopBarManager.h"
#include "game/hud/panels/ClassicModeTopBarManager.h"
#include "game/hud/panels/CoinsTextManager.h"
#include "game/hud/panels/HudStyle.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/hud/panels/TeamBalanceIndicator.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using W = UiWidgets;
namespace icons = content::icons;

// Anchor and pivot agree, so a piece is placed by the middle of its top edge, measured from the
// middle of the bar's top edge. Going down makes y negative.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kTopPivot{0.5f, 1};

// A side's win count in a card of the side's colour.
engine::Text* WinsCard(GameObject& bar, const char* name, float x, const engine::Color& color) {
    GameObject& card =
        W::Node(bar, name,
                W::At(kTop, {x, -HudStyle::kEdge}, {HudStyle::kWinsWidth, HudStyle::kBarHeight}, kTopPivot));
    W::Card(card, Util::ApplyAlpha(color, 0.88f));
    // The label is returned, not the card, because the count is what the manager rewrites. The 0
    // stands until then.
    return W::Label(card, "Count", "0", 18, W::Fill(), TextAnchor::MiddleCenter, true);
}

// A row of marks growing away from the clock.
engine::Transform* MarksHolder(GameObject& bar, const char* name, float x, bool leftOfClock) {
    // The pivot is the top corner nearest the clock, so x names the row's inner edge and the width
    // runs outwards from it: to the left with pivot 1, to the right with pivot 0.
    GameObject& holder =
        W::Node(bar, name,
                W::At(kTop, {x, -HudStyle::kEdge - 7}, {HudStyle::kMarksWidth, HudStyle::kMarkHeight},
                      {leftOfClock ? 1.f : 0.f, 1}));
    auto* row = holder.AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(2);
    // Marks pack against the clock's side of the holder, so a short row has its free space at the
    // outer end.
    row->SetChildAlignment(leftOfClock ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
    // The group only sets the marks side by side. They keep the size given by their own template
    // and are not stretched to fill the holder, however few there are.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    return holder.GetTransform();
}

void BuildClock(GameObject& bar, ClassicModeTopBarManager& manager) {
    GameObject& clock =
        W::Node(bar, "Clock",
                W::At(kTop, {0, -HudStyle::kEdge}, {HudStyle::kClockWidth, HudStyle::kBarHeight}, kTopPivot));
    W::Card(clock);
    W::Icon(clock, "ClockIcon", icons::kClock, W::At({0, 0.5f}, {13, 0}, {12, 12}),
            UiWidgets::kDimTextColor);
    // The text box is 18 narrower than the card and shifted 8 to the right, which keeps the time
    // clear of the icon on the left.
    manager.timeText.Reset(W::Label(clock, "Time", "2:00", 18, W::Box{{0, 0}, {1, 1}, {8, 0}, {-18, 0}},
                                    TextAnchor::MiddleCenter, true));
}

// Shown instead of the money to a dead player offline: ends the round at the next tick.
GameObject& BuildSkipButton(GameObject& bar, Ref<ClassicModeTopBarManager> manager) {
    GameObject& skip = W::Node(
        bar, "Skip", W::At({0, 1}, {HudStyle::kEdge, -HudStyle::kEdge}, {112, HudStyle::kBarHeight}, {0, 1}));
    engine::Image* face = W::Card(skip, Util::ApplyAlpha(Colors::darkGrey, 0.85f));
    // The card is both the button's face and its tap area, so it has to be hit by raycasts.
    face->SetRaycastTarget(true);
    W::Icon(skip, "Icon", icons::kSkip, W::At({0, 0.5f}, {16, 0}, {14, 14}), Colors::orange);
    W::Label(skip, "Caption", "SKIP ROUND", 12, W::Box{{0, 0}, {1, 1}, {10, 0}, {-36, 0}},
             TextAnchor::MiddleCenter, true);
    auto* button = skip.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    // The callback outlives this function, so it copies the Ref instead of keeping the address of
    // the manager.
    button->onClick.AddListener([manager] {
        if (manager) manager->SkipGame();
    });
    return skip;
}

// The money, bottom-left beside the health.
GameObject& BuildMoney(GameObject& bar) {
    GameObject& money = W::Node(
        bar, "Money", W::At({0, 0}, {HudStyle::kMoneyX, HudStyle::kEdge}, HudStyle::kStatusSize, {0, 0}));
    W::Card(money);
    W::Icon(money, "CoinIcon", icons::kCoin, W::At({0, 0.5f}, {14, 0}, {14, 14}), Colors::orange);
    W::Label(money, "Coins", "$0", 15, W::Box{{0, 0}, {1, 1}, {10, 0}, {-26, 0}}, TextAnchor::MiddleCenter,
             true, Colors::orange);
    money.AddComponent<CoinsTextManager>();
    return money;
}

GameObject& PauseButton(GameObject& bar, std::function<void()> onClick) {
    return *W::IconButton(bar, "Pause", icons::kPause, "",
                          W::At({1, 1}, {-HudStyle::kEdge, -HudStyle::kEdge},
                                {HudStyle::kBarHeight + 4, HudStyle::kBarHeight}, {1, 1}),
                          std::move(onClick))
                ->GetGameObject();
}

}  // namespace

void TopBarTemplates::BuildClassicTopBar(GameObject& root) {
    W::Place(root, W::Fill());
    auto* manager = root.AddComponent<ClassicModeTopBarManager>();
    Ref<ClassicModeTopBarManager> self(manager);

    BuildClock(root, *manager);
    // Distance from the clock's centre to a win card's centre. With a clock 60 wide, a gap of 4
    // and cards 30 wide it would be 30 + 4 + 15 = 49; the CT card takes the negative value and
    // sits on the left.
    const float winsX = HudStyle::kClockWidth / 2 + HudStyle::kGap + HudStyle::kWinsWidth / 2;
    manager->ctWinsCountText.Reset(WinsCard(root, "CtWins", -winsX, Colors::darkBlue));
    manager->tWinsCountText.Reset(WinsCard(root, "TWins", winsX, Colors::teamOrange));

    // From the card's centre on to its outer edge and one more gap. This is where a row of marks
    // begins, not its centre, because the holders have their pivot on the inner edge. In the
    // example above it is 49 + 15 + 4 = 68.
    const float marksX = winsX + HudStyle::kWinsWidth / 2 + HudStyle::kGap;
    auto* balance = root.AddComponent<TeamBalanceIndicator>();
    balance->ctHolder.Reset(MarksHolder(root, "CtHolder", -marksX, true));
    balance->tHolder.Reset(MarksHolder(root, "THolder", marksX, false));
    // A sprite left empty is allowed: the indicator then draws that kind of mark as a tinted bar.
    balance->aliveCtSprite = PictureLoader::Load(icons::kMarkCtAlive);
    balance->deadCtSprite = PictureLoader::Load(icons::kMarkCtDead);
    balance->aliveTSprite = PictureLoader::Load(icons::kMarkTAlive);
    balance->deadTSprite = PictureLoader::Load(icons::kMarkTDead);

    // Hangs 4 below the bar, centred under the clock, and starts in the manager's idle colour.
    manager->bomb.Reset(
        W::Icon(root, "Bomb", icons::kBomb,
                W::At(kTop, {0, -HudStyle::kEdge - HudStyle::kBarHeight - 4}, {16, 16}, kTopPivot),
                ClassicModeTopBarManager::kBombIdle));
    PauseButton(root, [self] {
        if (self) self->OnPauseClick();
    });
    // The manager gets the whole objects here, not labels, so it can swap the two as units. They
    // sit in different corners, the button at the top left and the money at the bottom left.
    manager->skipBtn.Reset(&BuildSkipButton(root, self));
    manager->userMoneyLayout.Reset(&BuildMoney(root));
}

void TopBarTemplates::BuildGunGameTopBar(GameObject& root) {
    W::Place(root, W::Fill());
    auto* manager = root.AddComponent<GunGameTopBarManager>();
    Ref<GunGameTopBarManager> self(manager);
    // Apart from the pause button, which is made the same way as in the classic bar, the content
    // comes from this builder.
    BuildGunGamePlayersTop(root);
    PauseButton(root, [self] {
        if (self) self->OnPauseClick();
    });
}

// The mark is built blank. TeamBalanceIndicator gives it a sprite and a colour right after
// instantiating it, and finds the Image by type, so the template needs one on the root or below
// it.
void TopBarTemplates::BuildTeamBalanceMark(GameObject& root) {
    W::Place(root, W::At({0, 0.5f}, {0, 0}, {HudStyle::kMarkWidth, HudStyle::kMarkHeight}));
    auto* mark = root.AddComponent<engine::Image>();
    mark->SetPreserveAspect(true);
    // Marks are only shown, so they let taps through.
    mark->SetRaycastTarget(false);
    // The size is stated twice: in the rectangle above, which holds while the row leaves its
    // children's size alone, and here as the preferred size for a layout group that does control
    // it.
    auto* size = root.AddComponent<engine::LayoutElement>();
    size->SetPreferredWidth(HudStyle::kMarkWidth);
    size->SetPreferredHeight(HudStyle::kMarkHeight);
}

void TopBarTemplates::Register(engine::Resources& resources) {
    resources.RegisterTemplate(ClassicModeTopBarManager::kTemplate, BuildClassicTopBar);
    resources.RegisterTemplate(GunGameTopBarManager::kTemplate, BuildGunGameTopBar);
    // The indicator instantiates its marks by this same constant, so the name has to be registered
    // before a strip is first filled.
    resources.RegisterTemplate(TeamBalanceIndicator::kMarkTemplate, BuildTeamBalanceMark);
}

}  // namespace kestrel
