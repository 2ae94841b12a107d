/*
 * Builds the pause overlay and the row of its score table, registers both as templates and binds
 * the desktop keys. The overlay is a shade over its parent with a card on top; the card holds a
 * title bar, two pages stacked in the same place and a strip of buttons. The pages start hidden,
 * and the Pause component brings up the first one when it starts. Builders connect components to
 * the widgets they will update, while button callbacks reach their component through a checked
 * Ref.
 */
#include "game/hud/pause/PauseTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/InputService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/Util.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/hud/pause/DesktopActionKeys.h"
#include "game/hud/pause/Pause.h"
#include "game/hud/pause/PausePlayersList.h"
#include "game/hud/pause/PauseScoreRow.h"
#include "game/hud/pause/PauseSettings.h"
#include "game/match/UiSpawner.h"
#include "game/settings/SettingsPage.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using W = UiWidgets;

// The heights share out the card: 336 less 40 for the title and 46 for the buttons leaves 250 for
// a page.
constexpr Vector2 kCardSize{590, 336};
constexpr float kTitleHeight = 40;
constexpr float kButtonsHeight = 46;
constexpr float kRowHeight = 18;
// Columns of the score table, from the right edge: score, deaths, kills.
constexpr float kScoreX = -14, kDeathsX = -84, kKillsX = -134, kNumberWidth = 46;

// A wide caption button of the overlay.
engine::Button* CaptionButton(GameObject& parent, const char* name, const char* caption, const W::Box& box,
                              const engine::Color& color, std::function<void()> onClick) {
    GameObject& go = W::Node(parent, name, box);
    engine::Image* face = W::Card(go, color);
    // The face receives the taps for the button, and it is also the graphic the button tints.
    face->SetRaycastTarget(true);
    W::Label(go, "Caption", caption, 13, W::Fill(), TextAnchor::MiddleCenter, true);
    auto* button = go.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->SetTransition(engine::Selectable::Transition::ColorTint);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// A page of the card: its own canvas group, so it fades and stops taking taps on its own.
GameObject& Page(GameObject& card, const char* name) {
    // The page fills the card less the title and button strips. Its centre is moved up by (46 -
    // 40) / 2 = 3, because the strip below is the taller one. On a card 336 high it spans 46 to
    // 296 from the bottom.
    GameObject& page = W::Node(card, name,
                               W::Box{{0, 0},
                                      {1, 1},
                                      {0, (kButtonsHeight - kTitleHeight) / 2},
                                      {-24, -kTitleHeight - kButtonsHeight},
                                      {0.5f, 0.5f}});
    auto* group = page.AddComponent<engine::CanvasGroup>();
    // Both pages lie in the same place, so they start invisible and untouchable until a state
    // change shows one of them.
    Util::SetVisibleAndClickable(group, false);
    return page;
}

// A number column header or cell, right-aligned to the table's right edge.
engine::Text* Column(GameObject& row, const char* name, const std::string& text, float x, int size, bool bold,
                     const engine::Color& color) {
    // The pivot is on the right edge, so x is where the digits end. With a width of 46 the score
    // takes -60 to -14, deaths -130 to -84 and kills -180 to -134, so the columns do not overlap.
    return W::Label(row, name, text, size, W::Box{{1, 0}, {1, 1}, {x, 0}, {kNumberWidth, 0}, {1, 0.5f}},
                    TextAnchor::MiddleRight, bold, color);
}

void BuildTitle(GameObject& card, PausePlayersList& players) {
    W::Label(card, "Title", "PAUSED", 16,
             W::Box{{0, 1}, {0, 1}, {16, -kTitleHeight / 2}, {140, 24}, {0, 0.5f}}, TextAnchor::MiddleLeft,
             true);
    // The score hangs on the card, not on the players page, so it stays in view while the settings
    // are shown.
    GameObject& score = W::Node(card, "Score", W::At({0.5f, 1}, {0, -kTitleHeight / 2}, {160, 26}));
    W::Card(score, {0, 0, 0, 0.5f});
    W::Label(score, "Ct", "CT", 12, W::Box{{0, 0}, {0, 1}, {8, 0}, {24, 0}, {0, 0.5f}},
             TextAnchor::MiddleLeft, true, Colors::blue);
    // The two counts grow away from the middle, CT ending 10 to the left of it and T starting 10
    // to the right, so the colon stays centred however many digits they have.
    players.ctScore.Reset(W::Label(score, "CtScore", "0", 16,
                                   W::Box{{0.5f, 0}, {0.5f, 1}, {-10, 0}, {40, 0}, {1, 0.5f}},
                                   TextAnchor::MiddleRight, true, Colors::blue));
    W::Label(score, "Colon", ":", 16, W::Fill(), TextAnchor::MiddleCenter, true);
    players.tScore.Reset(W::Label(score, "TScore", "0", 16,
                                  W::Box{{0.5f, 0}, {0.5f, 1}, {10, 0}, {40, 0}, {0, 0.5f}},
                                  TextAnchor::MiddleLeft, true, Colors::orange));
    W::Label(score, "T", "T", 12, W::Box{{1, 0}, {1, 1}, {-8, 0}, {24, 0}, {1, 0.5f}},
             TextAnchor::MiddleRight, true, Colors::orange);
}

void BuildPlayersPage(GameObject& card) {
    GameObject& page = Page(card, "PlayersInfo");
    GameObject& content = W::Node(page, "ListLayout", W::Fill());
    GameObject& header = W::Node(content, "Header", W::Box{{0, 1}, {1, 1}, {0, 0}, {0, 16}, {0.5f, 1}});
    const engine::Color dim = UiWidgets::kDimTextColor;
    W::Label(header, "Player", "PLAYER", 12, W::Box{{0, 0}, {1, 1}, {10, 0}, {-20, 0}}, TextAnchor::MiddleLeft,
             true, dim);
    Column(header, "Kills", "K", kKillsX, 9, true, dim);
    Column(header, "Deaths", "D", kDeathsX, 9, true, dim);
    Column(header, "Score", "SCORE", kScoreX, 9, true, dim);

    // The list is 18 shorter than the page and moved down by half of that, which frees 18 at the
    // top for the header of 16 and a gap of 2. Of the 232 left, 12 rows take 12 * 18 + 11 * 1 =
    // 227.
    GameObject& list = W::Node(content, "List", W::Box{{0, 0}, {1, 1}, {0, -9}, {0, -18}});
    auto* rows = list.AddComponent<engine::VerticalLayoutGroup>();
    rows->SetSpacing(1);
    rows->SetChildAlignment(TextAnchor::UpperCenter);
    // Rows are stretched to the width of the list, the same as the header's, so the cells line up
    // under their captions. Their height stays their own.
    rows->SetChildControlWidth(true);
    rows->SetChildControlHeight(false);
    rows->SetChildForceExpandWidth(true);
    rows->SetChildForceExpandHeight(false);

    auto* panel = page.AddComponent<PausePlayersList>();
    panel->list.Reset(list.GetTransform());
    panel->listLayout.Reset(&content);
    // The title comes after the panel exists, because it connects the two win counts to it.
    BuildTitle(card, *panel);
}

void BuildSettingsPage(GameObject& card) {
    GameObject& page = Page(card, "Settings");
    GameObject& content = W::Node(page, "Layout", W::Fill());
    SettingsPage::Build(content, {});
    auto* panel = page.AddComponent<PauseSettings>();
    panel->layout.Reset(&content);
    // The overlay opens on the scores, so the settings stay inactive until PauseSettings shows
    // them and loads their values.
    content.SetActive(false);
    Ref<PauseSettings> self(panel);
    // In the title bar, over the page: the way back to the scores.
    CaptionButton(content, "PauseSettingsCloseButton", "BACK",
                  W::At({1, 1}, {0, kTitleHeight / 2}, {84, 26}, {1, 0.5f}), Colors::darkGrey, [self] {
                      if (self) self->Close();
                  });
}

void BuildButtons(GameObject& card, Ref<Pause> pause) {
    // The three buttons are 170 wide and their centres 182 apart, so there are gaps of 12 between
    // them. The row is 534 wide on a card of 590.
    const float y = kButtonsHeight / 2 + 4;
    const Vector2 size{170, 34};
    CaptionButton(card, "PauseSettingsButton", "SETTINGS", W::At({0.5f, 0}, {-182, y}, size),
                  Util::ApplyAlpha(Colors::darkGrey, 0.95f), [pause] {
                      if (pause) pause->OpenSettings();
                  });
    CaptionButton(card, "PauseResumeButton", "RESUME", W::At({0.5f, 0}, {0, y}, size),
                  Util::ApplyAlpha(Colors::darkBlue, 0.95f), [pause] {
                      if (pause) pause->HidePause();
                  });
    CaptionButton(card, "PauseMenuButton", "LEAVE MATCH", W::At({0.5f, 0}, {182, y}, size),
                  Util::ApplyAlpha(Colors::darkRed, 0.9f), [pause] {
                      if (pause) pause->GoToMenu();
                  });
}

}  // namespace

void PauseTemplates::BuildPause(GameObject& root) {
    W::Place(root, W::Fill());
    root.AddComponent<engine::CanvasGroup>();
    // The shade takes every tap that misses the card, so nothing of the match below is pressed.
    GameObject& shade = W::Node(root, "Shade", W::Fill());
    shade.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
    // Created after the shade, so the card is drawn over it and gets its taps first.
    GameObject& card = W::Node(root, "Card", W::At({0.5f, 0.5f}, {0, 0}, kCardSize));
    W::Card(card, {0.05f, 0.06f, 0.08f, 0.94f})->SetRaycastTarget(true);
    BuildPlayersPage(card);
    BuildSettingsPage(card);
    // Pause is added after both pages are in place, so they exist when it announces the first
    // page. The buttons come last because they need a Ref to it.
    BuildButtons(card, Ref<Pause>(root.AddComponent<Pause>()));
}

void PauseTemplates::BuildScoreRow(GameObject& root) {
    // The width of 0 is only a start: the list's layout group sets the real width. The height of
    // 18 is the row's own, since the group does not control heights.
    W::Place(root, W::At({0.5f, 1}, {0, 0}, {0, kRowHeight}, {0.5f, 1}));
    auto* size = root.AddComponent<engine::LayoutElement>();
    size->SetPreferredHeight(kRowHeight);
    auto* row = root.AddComponent<PauseScoreRow>();
    // This colour is a start value; PauseScoreRow::Show replaces it according to the row's
    // position.
    row->background.Reset(W::Card(root, {0, 0, 0, 0.64f}));
    // A stripe 3 wide along the left edge, 6 shorter than the row, so 12 high in a row of 18.
    auto* mark = W::Node(root, "LocalMark", W::Box{{0, 0}, {0, 1}, {2, 0}, {3, -6}, {0, 0.5f}})
                     .AddComponent<engine::Image>();
    mark->SetColor(Colors::orange);
    mark->SetRaycastTarget(false);
    // Off until Show finds that the line belongs to the local player.
    mark->SetEnabled(false);
    row->localMark.Reset(mark);
    // The same box as the PLAYER caption in the header, so names begin right under it. Change the
    // two together.
    row->nickname.Reset(W::Label(root, "Nickname", "", 12, W::Box{{0, 0}, {1, 1}, {10, 0}, {-20, 0}},
                                 TextAnchor::MiddleLeft, true));
    // The cells use the same column offsets as the header, which keeps numbers and captions
    // aligned.
    row->kills.Reset(Column(root, "Kills", "0", kKillsX, 11, true, UiWidgets::kTextColor));
    row->deaths.Reset(Column(root, "Deaths", "0", kDeathsX, 11, false, UiWidgets::kDimTextColor));
    row->score.Reset(Column(root, "Score", "0", kScoreX, 11, true, Colors::orange));
}

void PauseTemplates::Register(engine::Resources& resources) {
    resources.RegisterTemplate(UiSpawner::kPauseUi, BuildPause);
    // PausePlayersList instantiates its rows by this name, so the two must stay the same constant.
    resources.RegisterTemplate(PausePlayersList::kRowTemplate, BuildScoreRow);
    // The keys are bound here, with the templates, because this runs ahead of the overlay itself
    // and the pause key has to work while no overlay exists. Running it again with the same
    // service adds nothing; without a service the keys stay unbound.
    if (engine::InputService* input = engine::InputService::Find()) DesktopActionKeys::Bind(*input);
}

}  // namespace kestrel
