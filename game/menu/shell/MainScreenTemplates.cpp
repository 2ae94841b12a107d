/*
 * Builds the layers of the main menu as widget trees on a given canvas. Each public method makes
 * the nodes of one layer, adds the component that runs it, then binds buttons to that component
 * and hands it the widgets it needs. The helpers above the public methods fill the Content node of
 * the main layout. Sizes and offsets are written out by hand and depend on one another, also
 * between layers, so moving one element often means moving its neighbours.
 */
#include "game/menu/shell/MainScreenTemplates.h"

#include <string>
#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/RectMask2D.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/Util.h"
#include "game/match/LoadingManager.h"
#include "game/menu/MenuPicture.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/shell/MenuBlackBack.h"
#include "game/menu/shell/MenuBottomBar.h"
#include "game/menu/shell/MenuCardsManager.h"
#include "game/menu/shell/MenuMainLayout.h"
#include "game/menu/shell/MenuNicknameSetupLayout.h"
#include "game/menu/shell/MenuScreen.h"
#include "game/menu/shell/MenuTapDetector.h"
#include "game/menu/shell/PolicyManager.h"
#include "game/menu/streak/DailyStreakTemplates.h"
#include "game/profile/NicknameRule.h"
#include "game/progression/RankUiManager.h"
#include "game/progression/bindings/BindingNicknameText.h"
#include "game/progression/bindings/BindingScoreText.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using M = MenuWidgets;
using W = UiWidgets;
namespace icons = content::icons;

// The whole card is one button that reports to the layout. The badge takes the left end; nickname,
// rank name and bar share a column that starts at 62.
void AddPlayerInfo(GameObject& content, MenuMainLayout& layout) {
    GameObject& info =
        W::Node(content, "PlayerInfo", W::At({0, 1}, {M::kEdge, -M::kEdge}, {244, 62}, {0, 1}));
    engine::Image* face = M::Face(info, UiWidgets::kCardColor);
    auto* button = info.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener(M::Call(&layout, &MenuMainLayout::OnPlayerInfoClick));

    auto* rank = info.AddComponent<RankUiManager>();
    // Runs from 8 to 8 + 46 = 54, which leaves 8 units before the text column.
    GameObject& badgeBack = W::Node(info, "Badge", W::At({0, 0.5f}, {8, 0}, {46, 46}, {0, 0.5f}));
    W::Card(badgeBack, {0, 0, 0, 0.45f});
    rank->rankImage.Reset(W::Icon(badgeBack, "RankImage", M::kFirstRankBadge, W::Fill(4)));

    // Stretched boxes give their width as a difference from the parent: 244 - 70 = 174, so the row
    // runs from 62 to 236 and keeps 8 units free at the right. It ends 6 + 20 = 26 below the top,
    // where the rank name begins.
    W::Label(info, "Nickname", "", 17, W::Box{{0, 1}, {1, 1}, {62, -6}, {-70, 20}, {0, 1}},
             TextAnchor::MiddleLeft, true)
        ->GetGameObject()
        ->AddComponent<BindingNicknameText>();
    rank->rankName.Reset(W::Label(info, "RankName", "", 12,
                                  W::Box{{0, 1}, {1, 1}, {62, -26}, {-70, 14}, {0, 1}},
                                  TextAnchor::MiddleLeft, true, M::kAccentColor));

    // 244 - 132 = 112 units wide, so the bar ends at 174 and the right end stays free for the
    // score.
    GameObject& bar = W::Node(info, "RankBar", W::Box{{0, 0}, {1, 0}, {62, 9}, {-132, 8}, {0, 0}});
    W::Card(bar, {1, 1, 1, 0.15f});
    GameObject& fill = W::Node(bar, "Fill", W::Fill());
    auto* fillImage = fill.AddComponent<engine::Image>();
    // The bar shows progress by the image's fill amount, growing from the left, so the node keeps
    // its full size and RankUiManager needs only the image.
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fillImage->SetFillOrigin(engine::Image::kOriginLeft);
    fillImage->SetColor(M::kAccentColor);
    fillImage->SetRaycastTarget(false);
    rank->fill.Reset(fillImage);
    W::Label(info, "Score", "", 12, W::Box{{1, 0}, {1, 0}, {-8, 5}, {64, 16}, {1, 0}},
             TextAnchor::MiddleRight, true, UiWidgets::kDimTextColor)
        ->GetGameObject()
        ->AddComponent<BindingScoreText>();
}

// A news card: a map picture under a dark band with its headline; the carousel presses it.
void AddNewsCard(GameObject& content, int index, Map picture, const std::string& headline,
                 const std::string& line, std::function<void()> onPress) {
    // The step comes from MenuCardsManager, so the places of the cards and the component that runs
    // the carousel share one number.
    GameObject& card =
        W::Node(content, "NewsCard" + std::to_string(index),
                W::At({0, 0.5f}, {index * MenuCardsManager::kCardSpacing, 0}, {200, 118}, {0, 0.5f}));
    auto* back = card.AddComponent<engine::Image>();
    // Picture and band are both left out of raycasts, so a touch on them goes on to the viewport's
    // image, where the ScrollRect sits.
    back->SetRaycastTarget(false);
    card.AddComponent<MenuPicture>()->path = MapsManager::GetMapImagePath(picture);
    // The 46 units hold both rows without overlap: the line covers 4 to 22 from the bottom and the
    // headline 22 to 42.
    GameObject& band = W::Node(card, "Band", W::Box{{0, 0}, {1, 0}, {0, 0}, {0, 46}, {0.5f, 0}});
    auto* shade = band.AddComponent<engine::Image>();
    shade->SetColor({0.02f, 0.02f, 0.04f, 0.78f});
    shade->SetRaycastTarget(false);
    M::StaticLabel(band, "Headline", headline, 16, W::Box{{0, 1}, {1, 1}, {10, -4}, {-20, 20}, {0, 1}},
                   TextAnchor::MiddleLeft, true, M::kAccentColor);
    M::StaticLabel(band, "Line", line, 14, W::Box{{0, 0}, {1, 0}, {10, 4}, {-20, 18}, {0, 0}},
                   TextAnchor::MiddleLeft);
    card.AddComponent<engine::Button>()->onClick.AddListener(std::move(onPress));
}

// The root is 138 high and the viewport 20 less, which gives 118, the height of a card. The dots
// take 10 units at the root's lower edge. A change to the card size has to be carried through to
// these numbers.
void AddNewsCarousel(GameObject& content) {
    GameObject& root = W::Node(content, "MenuCards", W::At({0, 0}, {M::kEdge, 76}, {200, 138}, {0, 0}));
    GameObject& viewport = W::Node(root, "Viewport", W::Box{{0, 0}, {1, 1}, {0, 10}, {0, -20}});
    // The viewport is as wide as one card, 200 units, and the mask cuts off the neighbours.
    viewport.AddComponent<engine::RectMask2D>();
    auto* catcher = viewport.AddComponent<engine::Image>();
    catcher->SetColor({0, 0, 0, 0.35f});
    GameObject& strip = W::Node(viewport, "Content", W::Box{{0, 0}, {0, 1}, {0, 0}, {200, 0}, {0, 0.5f}});
    // Makes a press action for one map. The map is captured by value, since the action runs long
    // after this function has returned.
    auto openScene = [](Map map) {
        return [map] {
            MenuScreen::Vibrate();
            if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(map);
        };
    };
    // The first map only lends its picture; the one given to openScene is the scene that loads.
    AddNewsCard(strip, 0, Map::Skyscraper, "PAINT YOUR GUNS", "Apply sprays to weapons",
                openScene(Map::WeaponPaint));
    AddNewsCard(strip, 1, Map::TrainStation, "SPRAY MARKET", "Trade for rare patterns",
                openScene(Map::SpraysShop));
    AddNewsCard(strip, 2, Map::Inferno, "DAILY CASES", "Open a case for new sprays",
                openScene(Map::ShopMenu));
    // On the same node as the catcher image, so drags that land there move the strip, and only
    // sideways.
    auto* scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll->SetContent(strip.GetComponent<engine::RectTransform>());
    scroll->SetViewport(viewport.GetComponent<engine::RectTransform>());
    scroll->SetVertical(false);
    auto* cards = viewport.AddComponent<MenuCardsManager>();
    cards->scroll.Reset(scroll);
    cards->indicator.Reset(&W::Node(root, "Dots", W::Box{{0, 0}, {1, 0}, {0, 0}, {0, 10}, {0.5f, 0}}));
}

// Stands at the right edge, as high above the bottom as the carousel at the left. The 76 units
// clear the bottom bar, whose top is at 8 + 58 = 66.
void AddNewSpraysCard(GameObject& content, MenuMainLayout& layout) {
    GameObject& card = W::Node(content, "NewSpraysCard", W::At({1, 0}, {-M::kEdge, 76}, {156, 128}, {1, 0}));
    engine::Image* face = M::Face(card, UiWidgets::kCardColor);
    W::Icon(card, "Icon", icons::kSpray, W::At({0.5f, 1}, {0, -12}, {44, 44}, {0.5f, 1}), M::kAccentColor);
    M::StaticLabel(card, "Title", "NEW SPRAYS", 17, W::Box{{0, 0}, {1, 0}, {0, 34}, {-12, 22}, {0.5f, 0}},
                   TextAnchor::MiddleCenter, true);
    M::StaticLabel(card, "Line", "Open the shop", 14, W::Box{{0, 0}, {1, 0}, {0, 12}, {-12, 18}, {0.5f, 0}},
                   TextAnchor::MiddleCenter, false, UiWidgets::kDimTextColor);
    auto* button = card.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener(M::Call(&layout, &MenuMainLayout::OnNewSpraysClick));
}

void AddTapToPlay(GameObject& content) {
    GameObject& prompt = W::Node(content, "TapToPlay", W::At({0.5f, 0.5f}, {0, -6}, {280, 70}));
    auto* group = prompt.AddComponent<engine::CanvasGroup>();
    // Lets touches pass through the prompt, so a tap on the words reaches what lies behind them,
    // such as the button of AddTapDetector.
    group->SetBlocksRaycasts(false);
    W::Card(prompt, {0.03f, 0.04f, 0.06f, 0.7f});
    M::StaticLabel(prompt, "Label", "TAP TO PLAY", 30, W::Box{{0, 1}, {1, 1}, {0, 0}, {0, 40}, {0.5f, 1}},
                   TextAnchor::MiddleCenter, true);
    M::StaticLabel(prompt, "Hint", "Tap anywhere on the city", 14,
                   W::Box{{0, 0}, {1, 0}, {0, 6}, {0, 20}, {0.5f, 0}}, TextAnchor::MiddleCenter, false,
                   M::kAccentColor);
    // Yoyo plays each 1.1-second fade to 0.8 backwards as well, so one pulse lasts 2.2 seconds; -1
    // repeats it without end.
    engine::UiTweens::Fade(group, 0.8f, 1.1f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

// Covers the whole canvas, so it belongs behind the panels with buttons; in front of them it would
// take their touches.
void MainScreenTemplates::AddTapDetector(GameObject& canvas) {
    GameObject& go = W::Node(canvas, "MenuTapDetector", W::Fill());
    auto* catcher = go.AddComponent<engine::Image>();
    // Fully transparent: the image is there to give the button an area to hit, not to be seen.
    catcher->SetColor({0, 0, 0, 0});
    auto* button = go.AddComponent<engine::Button>();
    // Without a transition a press does not tint the full-screen image.
    button->SetTransition(engine::Selectable::Transition::None);
    go.AddComponent<MenuTapDetector>();
}

// The layout component is made before the content because the player card and the sprays card bind
// their presses to it.
void MainScreenTemplates::AddMainLayout(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuMainLayout");
    auto* layout = root.AddComponent<MenuMainLayout>();
    GameObject& content = W::Node(root, "Content", W::Fill());
    AddPlayerInfo(content, *layout);
    M::WalletPills(content);
    M::StaticLabel(content, "Logo", "KESTREL", 26, W::At({0.5f, 1}, {0, -12}, {150, 34}, {0.5f, 1}),
                   TextAnchor::MiddleCenter, true, M::kAccentColor);
    AddNewsCarousel(content);
    AddNewSpraysCard(content, *layout);
    AddTapToPlay(content);
    DailyStreakTemplates::AddDailyStreak(content);
}

void MainScreenTemplates::AddBottomBar(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuBottomBar");
    // Replaces the panel's own placement with a bar of 470 by 58, centred 8 units above the bottom
    // edge.
    W::Place(root, W::At({0.5f, 0}, {0, 8}, {470, 58}, {0.5f, 0}));
    W::Card(root);
    auto* bar = root.AddComponent<MenuBottomBar>();
    struct Entry {
        const char* name;
        const char* picture;
        const char* caption;
        void (MenuBottomBar::*action)();
    };
    // The rows run from left to right on the bar. Holding the action as a member pointer lets one
    // loop bind every button to the same MenuBottomBar.
    const Entry entries[] = {
        {"SettingsButton", icons::kSettings, "Settings", &MenuBottomBar::OnSettingsClick},
        {"SocialButton", icons::kSocial, "Social", &MenuBottomBar::OnDiscordClick},
        {"ShopButton", icons::kShop, "Shop", &MenuBottomBar::OnShopClick},
        {"PaintButton", icons::kSpray, "Paint", &MenuBottomBar::OnPaintClick},
        {"StatisticsButton", icons::kStatistics, "Stats", &MenuBottomBar::OnStatisticsClick},
    };
    // Five buttons of 88 with four gaps of 4 make 456, and 7 units at each end fill the 470 of the
    // bar. Another button needs a new width or a wider bar.
    const float width = 88;
    // The bound repeats the number of rows in the table, so the two have to change together.
    for (int i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        M::IconButton(root, e.name, e.picture, e.caption,
                      W::At({0, 0.5f}, {7 + i * (width + 4), 0}, {width, 48}, {0, 0.5f}),
                      M::Call(bar, e.action));
    }
    // Found by the name given in the table above; a new name there has to be repeated here, as the
    // result is dereferenced at once.
    GameObject* paint = Util::GetChildWithName(&root, "PaintButton");
    // Anchored to the button's upper right corner and pushed 4 units past it both ways.
    GameObject& badge = W::Node(*paint, "SpraysBadge", W::At({1, 1}, {4, 4}, {24, 18}, {1, 1}));
    W::Card(badge, Colors::red);
    bar->ownedSpraysCount.Reset(W::Label(badge, "Count", "0", 12, W::Fill(), TextAnchor::MiddleCenter, true));
}

// Uses the same dim colour as the nickname dialog, so both darken the menu alike.
void MainScreenTemplates::AddBlackBack(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuBlackBack");
    auto* dim = root.AddComponent<engine::Image>();
    dim->SetColor(M::kDimColor);
    root.AddComponent<MenuBlackBack>();
}

void MainScreenTemplates::AddNicknameSetup(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuNicknameSetupLayout");
    auto* screen = root.AddComponent<MenuNicknameSetupLayout>();
    // Everything visible hangs under this node while the component stays on the root, so the
    // dialog can be switched off without switching off the component.
    GameObject& layout = W::Node(root, "Layout", W::Fill());
    auto* dim = layout.AddComponent<engine::Image>();
    dim->SetColor(M::kDimColor);
    M::CloseButton(layout, M::Call(screen, &MenuNicknameSetupLayout::Close));
    GameObject& card = W::Node(layout, "Card", W::At({0.5f, 0.5f}, {0, 0}, {340, 190}));
    W::Card(card);
    M::StaticLabel(card, "Title", "YOUR NICKNAME", 20, W::Box{{0, 1}, {1, 1}, {0, -12}, {0, 26}, {0.5f, 1}},
                   TextAnchor::MiddleCenter, true);
    GameObject& field = W::Node(card, "NicknameInput", W::At({0.5f, 1}, {0, -48}, {280, 38}, {0.5f, 1}));
    engine::Image* fieldBack = M::Face(field, {0.02f, 0.02f, 0.04f, 0.9f});
    // Typed text and hint fill the same inset area; the input field shows the hint while nothing
    // has been entered.
    engine::Text* typed = W::Label(field, "Text", "", 17, W::Fill(8), TextAnchor::MiddleLeft, true);
    engine::Text* hint = M::StaticLabel(field, "Placeholder", "Nickname...", 17, W::Fill(8),
                                        TextAnchor::MiddleLeft, false, {0.5f, 0.5f, 0.55f, 1});
    auto* input = field.AddComponent<engine::InputField>();
    input->SetTargetGraphic(fieldBack);
    input->SetTextComponent(typed);
    input->SetPlaceholder(hint);
    // Allows four characters more than the longest nickname, so a name that is too long can still
    // be typed. This limit does not stand in for the length rule.
    input->SetCharacterLimit(NicknameRule::kMaxLength + 4);
    // The numbers are plain text, not taken from NicknameRule, so a change of the rule has to be
    // made here too.
    M::StaticLabel(card, "Rule", "4 to 20 characters, not starting with a digit", 14,
                   W::Box{{0, 1}, {1, 1}, {0, -92}, {-16, 20}, {0.5f, 1}}, TextAnchor::MiddleCenter, false,
                   UiWidgets::kDimTextColor);
    engine::Button* confirm = M::TextButton(card, "NicknameConfirmButton", "CONFIRM",
                                            W::At({0.5f, 0}, {0, 14}, {180, 40}, {0.5f, 0}), true,
                                            M::Call(screen, &MenuNicknameSetupLayout::ConfirmNickname));
    // The screen gets a CanvasGroup rather than the Button, so face and caption can be dimmed or
    // blocked together.
    screen->confirmBtn.Reset(confirm->GetGameObject()->AddComponent<engine::CanvasGroup>());
    screen->layout.Reset(&layout);
    screen->nicknameInput.Reset(input);
}

// The order matters: the dialog comes first because the manager needs a reference to it, and the
// two buttons come last because their presses are bound to the manager.
void MainScreenTemplates::AddPolicy(GameObject& canvas) {
    GameObject& dialog = W::Node(canvas, "PolicyDialog", W::Fill());
    auto* dim = dialog.AddComponent<engine::Image>();
    dim->SetColor({0, 0, 0, 0.72f});
    GameObject& card = W::Node(dialog, "Card", W::At({0.5f, 0.5f}, {0, 0}, {420, 180}));
    W::Card(card, {0.07f, 0.08f, 0.11f, 0.96f});
    M::StaticLabel(card, "Title", "PRIVACY POLICY", 20, W::Box{{0, 1}, {1, 1}, {0, -14}, {0, 26}, {0.5f, 1}},
                   TextAnchor::MiddleCenter, true);
    engine::Text* body = M::StaticLabel(
        card, "Body",
        "Kestrel keeps your progress on this device and may send anonymous usage data to improve the game.",
        14, W::Box{{0, 1}, {1, 1}, {0, -48}, {-40, 70}, {0.5f, 1}}, TextAnchor::UpperCenter, false,
        UiWidgets::kDimTextColor);
    // The body is 420 - 40 = 380 units wide; without wrapping, the sentence would run on past the
    // card.
    body->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
    // A sibling of the dialog, not its child, so hiding the dialog leaves the manager active.
    GameObject& manager = W::Node(canvas, "PolicyManager", W::Fill());
    auto* policy = manager.AddComponent<PolicyManager>();
    policy->policyLayout.Reset(&dialog);
    // The buttons are 168 wide with centres at -92 and 92, which leaves 8 units on either side of
    // the middle, a gap of 16.
    M::TextButton(card, "PolicyReadButton", "READ POLICY", W::At({0.5f, 0}, {-92, 16}, {168, 42}, {0.5f, 0}),
                  false, M::Call(policy, &PolicyManager::ShowPolicyPage), 15);
    M::TextButton(card, "PolicyAcceptButton", "ACCEPT", W::At({0.5f, 0}, {92, 16}, {168, 42}, {0.5f, 0}),
                  true, M::Call(policy, &PolicyManager::AcceptPolicy));
}

}  // namespace kestrel
