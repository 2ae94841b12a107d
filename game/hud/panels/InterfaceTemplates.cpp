/*
 * Assembles the four match screens from pieces built here and in other template classes. Register
 * binds each Build method to a UiSpawner name, and each method fills its root with BeginSet first
 * and the pieces after it. Call order is both stacking and wiring order: later pieces lie over
 * earlier ones and take touches first, and the scope manager and kill feed have to exist before
 * the scope button that refers to them. The game sets instantiate their top bar directly, while
 * the spectator set hands both template names to its manager.
 */
#include "game/hud/panels/InterfaceTemplates.h"

#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/Util.h"
#include "game/hud/chat/ChatTemplates.h"
#include "game/hud/controls/ControlsTemplates.h"
#include "game/hud/gungame/GunGameTopBarManager.h"
#include "game/hud/gungame/LevelTextManager.h"
#include "game/hud/gungame/NewLevelTextManager.h"
#include "game/hud/panels/ClassicModeTopBarManager.h"
#include "game/hud/panels/CombatHudTemplates.h"
#include "game/hud/panels/FeedbackTemplates.h"
#include "game/hud/panels/HealthTextManager.h"
#include "game/hud/panels/HudStyle.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/hud/panels/RoundEndUiManager.h"
#include "game/hud/scope/SniperScopeManager.h"
#include "game/hud/shop/ShopTemplates.h"
#include "game/hud/spectator/SpectatorUiManager.h"
#include "game/match/UiSpawner.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using W = UiWidgets;
namespace icons = content::icons;

// Must come first: the set fills its parent, and BuildRoundEndsUi reads back the CanvasGroup added
// here.
void BeginSet(GameObject& root) {
    W::Place(root, W::Fill());
    root.AddComponent<engine::CanvasGroup>();
}

// A status card along the bottom-left edge: an icon and a bold value.
GameObject& StatusCard(GameObject& parent, const char* name, float x, std::string_view picture,
                       const engine::Color& iconColor, const std::string& value, int fontSize) {
    GameObject& card =
        W::Node(parent, name, W::At({0, 0}, {x, HudStyle::kEdge}, HudStyle::kStatusSize, {0, 0}));
    W::Card(card);
    W::Icon(card, "Icon", picture, W::At({0, 0.5f}, {14, 0}, {14, 14}), iconColor);
    // The value keeps clear of the icon: on the 84-wide card the icon spans 7 to 21 and the text
    // box 23 to 81.
    W::Label(card, "Value", value, fontSize, W::Box{{0, 0}, {1, 1}, {10, 0}, {-26, 0}},
             TextAnchor::MiddleCenter, true);
    return card;
}

void AddHealth(GameObject& ui) {
    // HealthTextManager looks for its label among the card's children and finds the value
    // StatusCard made; 100 stands until the first update.
    StatusCard(ui, "Health", HudStyle::kHealthX, icons::kHealth, Colors::red, "100", 16)
        .AddComponent<HealthTextManager>();
}

void AddLevel(GameObject& ui) {
    GameObject& card = StatusCard(ui, "Level", HudStyle::kMoneyX, icons::kGrenade, Colors::yellow,
                                  LevelTextManager::LevelText(1), 12);
    // The wider card runs from 94 to 94 + 98 = 192, past kArmorX at 182, so it cannot share a set
    // with the armour card; the gun-game set adds none.
    card.GetComponent<engine::RectTransform>()->SetSizeDelta(
        {HudStyle::kStatusSize.x + 14, HudStyle::kStatusSize.y});
    card.AddComponent<LevelTextManager>();
}

void AddNewLevelBanner(GameObject& ui) {
    GameObject& banner = W::Node(ui, "NewLevel", W::At({0.5f, 0.5f}, {0, 70}, {220, 38}));
    // Alpha 0 hides the banner but leaves its object active, so the component on it keeps running.
    banner.AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    W::Card(banner, Util::ApplyAlpha(Colors::darkYellow, 0.85f));
    W::Label(banner, "Caption", "NEW WEAPON!", 20, W::Fill(), TextAnchor::MiddleCenter, true,
             {0.08f, 0.08f, 0.1f, 1});
    banner.AddComponent<NewLevelTextManager>();
}

// One side's column of the round-end board: its name over its win count, in its colour.
engine::Text* SideScore(GameObject& board, const char* name, float x, Team team) {
    // With centres at -62 and 62 the 90-wide columns span -107 to -17 and 17 to 107, leaving the
    // middle for the 20-wide colon.
    GameObject& column = W::Node(board, name, W::At({0.5f, 0.5f}, {x, 6}, {90, 70}));
    engine::Color color = Colors::GetColorByTeam(team);
    W::Label(column, "Side", std::string(ToString(team)), 14,
             W::Box{{0, 1}, {1, 1}, {0, 0}, {0, 18}, {0.5f, 1}}, TextAnchor::MiddleCenter, true, color);
    // The name takes the top 18 of 70 and the count the remaining 52: shrinking by 18 and shifting
    // down 9 keeps the bottom edge in place.
    return W::Label(column, "Wins", "0", 40, W::Box{{0, 0}, {1, 1}, {0, -9}, {0, -18}},
                    TextAnchor::MiddleCenter, true, color);
}

// The bottom panel of the spectator screen: the watched side and nickname, its health and the
// button to the next character.
void AddSpectatorPanel(GameObject& ui, SpectatorUiManager& manager) {
    GameObject& panel =
        W::Node(ui, "Watched", W::At({0.5f, 0}, {0, HudStyle::kEdge + 4}, {320, 46}, {0.5f, 0}));
    W::Card(panel);
    W::Label(panel, "Title", "SPECTATING", 12, W::Box{{0, 1}, {0, 1}, {12, -4}, {120, 14}, {0, 1}},
             TextAnchor::MiddleLeft, true, UiWidgets::kDimTextColor);
    // Left to right on the 320-wide panel: side 12 to 46, nickname 48 to 198, health 200 to 262,
    // button 268 to 316. Widening one piece means moving its neighbours.
    manager.characterTeamText.Reset(W::Label(panel, "Side", "CT", 16,
                                             W::Box{{0, 0}, {0, 1}, {12, -6}, {34, -12}, {0, 0.5f}},
                                             TextAnchor::MiddleLeft, true));
    manager.nicknameText.Reset(W::Label(panel, "Nickname", "", 15,
                                        W::Box{{0, 0}, {0, 1}, {48, -6}, {150, -12}, {0, 0.5f}},
                                        TextAnchor::MiddleLeft, true));
    GameObject& health = W::Node(panel, "Health", W::At({1, 0.5f}, {-58, 0}, {62, 26}, {1, 0.5f}));
    W::Icon(health, "Icon", icons::kHealth, W::At({0, 0.5f}, {9, 0}, {13, 13}), Colors::red);
    W::Label(health, "Value", "0", 15, W::Box{{0, 0}, {1, 1}, {8, 0}, {-18, 0}}, TextAnchor::MiddleCenter,
             true);
    // On the health node rather than the panel, because the component takes a Text from its own
    // children, and the panel holds several others.
    health.AddComponent<HealthTextManager>();
    // A Ref, tested on each click, keeps the handler from calling through an empty reference.
    engine::Ref<SpectatorUiManager> self(&manager);
    W::IconButton(panel, "Next", icons::kNext, "NEXT", W::At({1, 0.5f}, {-4, 0}, {48, 40}, {1, 0.5f}),
                  [self] {
                      if (self) self->OnNextCharacterClick();
                  });
}

}  // namespace

void InterfaceTemplates::BuildNormalUi(GameObject& root) {
    BeginSet(root);
    root.AddComponent<UiPanel>();
    FeedbackTemplates::AddDamageFlash(root);
    SniperScopeManager& scope = CombatHudTemplates::AddScope(root);
    AddHealth(root);
    FeedbackTemplates::AddArmor(root);
    CombatHudTemplates::AddWeaponCard(root);
    GameObject& feed = FeedbackTemplates::AddKillFeed(root);
    FeedbackTemplates::AddCombos(root);
    FeedbackTemplates::AddBombInfo(root);
    BuildTouchControls(root);
    CombatHudTemplates::AddScopeButton(root, scope, feed);
    FeedbackTemplates::AddBombButtons(root);
    // Above the controls, so that pause and skip stay tappable over the look area.
    engine::Instantiate(ClassicModeTopBarManager::kTemplate, root.GetTransform());
    ChatTemplates::AddMatchChat(root, ChatTemplates::LinesPlace::TopLeft);
    // Last, so that the shop lies over the other pieces of the set.
    BuildGameShop(root);
}

// Shares many calls with BuildNormalUi but leaves out the armour, bomb pieces and shop, and adds
// the level card and the new-level banner.
void InterfaceTemplates::BuildGunGameUi(GameObject& root) {
    BeginSet(root);
    root.AddComponent<UiPanel>();
    FeedbackTemplates::AddDamageFlash(root);
    SniperScopeManager& scope = CombatHudTemplates::AddScope(root);
    AddHealth(root);
    AddLevel(root);
    CombatHudTemplates::AddWeaponCard(root);
    GameObject& feed = FeedbackTemplates::AddKillFeed(root);
    FeedbackTemplates::AddCombos(root);
    AddNewLevelBanner(root);
    BuildTouchControls(root);
    CombatHudTemplates::AddScopeButton(root, scope, feed);
    engine::Instantiate(GunGameTopBarManager::kTemplate, root.GetTransform());
    ChatTemplates::AddMatchChat(root, ChatTemplates::LinesPlace::TopBand);
}

void InterfaceTemplates::BuildRoundEndsUi(GameObject& root) {
    BeginSet(root);
    // The set starts transparent, yet its root stays active so that RoundEndUiManager can run.
    root.GetComponent<engine::CanvasGroup>()->SetAlpha(0);
    GameObject& shade = W::Node(root, "Shade", W::Fill());
    auto* dim = shade.AddComponent<engine::Image>();
    dim->SetColor({0, 0, 0, 0.35f});
    // The shade covers the whole canvas and must not swallow touches.
    dim->SetRaycastTarget(false);
    GameObject& board = W::Node(root, "Board", W::At({0.5f, 0.5f}, {0, 16}, {280, 150}));
    W::Card(board, {0.05f, 0.06f, 0.08f, 0.88f});
    W::Label(board, "Title", "ROUND OVER", 13, W::Box{{0, 1}, {1, 1}, {0, -10}, {0, 16}, {0.5f, 1}},
             TextAnchor::MiddleCenter, true, UiWidgets::kDimTextColor);
    W::Label(board, "Colon", ":", 34, W::At({0.5f, 0.5f}, {0, 0}, {20, 44}), TextAnchor::MiddleCenter, true);
    auto* manager = root.AddComponent<RoundEndUiManager>();
    manager->ctText.Reset(SideScore(board, "Ct", -62, Team::CT));
    manager->tText.Reset(SideScore(board, "T", 62, Team::T));
    manager->remainingText.Reset(W::Label(board, "Remaining", "", 13,
                                          W::Box{{0, 0}, {1, 0}, {0, 10}, {0, 16}, {0.5f, 0}},
                                          TextAnchor::MiddleCenter, false, UiWidgets::kDimTextColor));
}

void InterfaceTemplates::BuildSpectatorUi(GameObject& root) {
    BeginSet(root);
    root.AddComponent<UiPanel>();
    auto* manager = root.AddComponent<SpectatorUiManager>();
    // Names, not instances: no bar is made here, which leaves the choice between the two to the
    // manager.
    manager->classicTopBar = ClassicModeTopBarManager::kTemplate;
    manager->ggTopBar = GunGameTopBarManager::kTemplate;
    // The returned feed is dropped, as this set has no scope button to wire it to.
    FeedbackTemplates::AddKillFeed(root);
    // Starts at the height SpectatorUiManager defines for the hidden banner, hanging from the top
    // centre.
    GameObject& banner =
        W::Node(root, "TeamWins",
                W::At({0.5f, 1}, {0, SpectatorUiManager::kBannerHiddenHeight}, {200, 34}, {0.5f, 1}));
    W::Card(banner, {0.05f, 0.06f, 0.08f, 0.85f});
    manager->teamWinsText.Reset(W::Label(banner, "Text", "", 18, W::Fill(), TextAnchor::MiddleCenter, true));
    AddSpectatorPanel(root, *manager);
}

// The names belong to UiSpawner, so instantiating one of them runs the builder bound to it here.
void InterfaceTemplates::Register(engine::Resources& resources) {
    resources.RegisterTemplate(UiSpawner::kNormalUi, BuildNormalUi);
    resources.RegisterTemplate(UiSpawner::kGunGameUi, BuildGunGameUi);
    resources.RegisterTemplate(UiSpawner::kRoundEndsUi, BuildRoundEndsUi);
    resources.RegisterTemplate(UiSpawner::kSpectatorUi, BuildSpectatorUi);
}

}  // namespace kestrel
