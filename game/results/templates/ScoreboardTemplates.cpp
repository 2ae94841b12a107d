/*
 * Builds the scoreboard panel and the row it is filled with. No rows are made here: the screen
 * gets a template name and one empty holder per team, and the holder's layout group stacks what is
 * put into it. Headers and rows take their number cells from one helper with the same right edges,
 * which keeps the titles over the numbers. The panel has no whole-panel tap; its buttons call the
 * screen instead.
 */
#include "game/results/templates/ScoreboardTemplates.h"

#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/Util.h"
#include "game/results/panels/PlayerScoreRowObj.h"
#include "game/results/panels/ResultInfoScreen.h"
#include "game/results/templates/ResultsWidgets.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using RW = ResultsWidgets;
using W = UiWidgets;
namespace icons = content::icons;

constexpr float kEdge = 10;
// Space kept clear of the columns at the top and, below, at the bottom. The win cards end 10 + 38
// = 48 under the top edge and the buttons 12 + 34 = 46 above the bottom one, so 10 stays free at
// both ends.
constexpr float kColumnsTop = 58;
constexpr float kColumnsBottom = 56;
constexpr float kColumnGap = 10;
constexpr float kHeaderHeight = 18;
// Right edges of the number columns, from the row's right edge.
constexpr float kScoreRight = 8, kDeathsRight = 58, kKillsRight = 92;
// Counted from the right edge, the score takes 8 to 42, deaths 58 to 92 and kills 92 to 126. Kills
// already touches deaths, so wider cells need new right edges too.
constexpr float kNumberWidth = 34;

// A number column of a row or of the header, right-aligned at `right` from the far edge.
engine::Text* NumberCell(GameObject& row, const char* name, const std::string& text, float right, int size,
                         const engine::Color& color = UiWidgets::kTextColor) {
    // The box is 20 high even in the header, which is 18; being centred, it passes the header by 1
    // above and below and the text stays in the middle.
    return W::Label(row, name, text, size,
                    W::At({1, 0.5f}, {-right, 0}, {kNumberWidth, ScoreboardTemplates::kRowHeight}, {1, 0.5f}),
                    TextAnchor::MiddleRight, true, color);
}

// The side's win count in its colour, beside the middle of the top edge.
engine::Text* WinsCard(GameObject& panel, const char* name, float x, const engine::Color& color) {
    GameObject& card = W::Node(panel, name, W::At({0.5f, 1}, {x, -10}, {58, 38}, {0.5f, 1}));
    W::Card(card, Util::ApplyAlpha(color, 0.9f));
    return W::Label(card, "Count", "0", 24, W::Fill(), TextAnchor::MiddleCenter, true);
}

// A team's column: its name and the titles of the numbers, then the rows under them.
engine::Transform* Column(GameObject& columns, const char* name, const char* team, const engine::Color& color,
                          bool left) {
    // Each column takes half the width less half the gap, then shifts outwards by a quarter of the
    // gap so that its outer edge stays on the parent's. In a parent 800 wide the left one spans 0
    // to 395 and the right one 405 to 800.
    GameObject& column = W::Node(columns, name,
                                 W::Box{{left ? 0.f : 0.5f, 0},
                                        {left ? 0.5f : 1.f, 1},
                                        {left ? -kColumnGap / 4 : kColumnGap / 4, 0},
                                        {-kColumnGap / 2, 0},
                                        {0.5f, 0.5f}});
    GameObject& header =
        W::Node(column, "Header", W::Box{{0, 1}, {1, 1}, {0, 0}, {0, kHeaderHeight}, {0.5f, 1}});
    W::Card(header, Util::ApplyAlpha(color, 0.85f));
    W::Label(header, "Team", team, 12, W::Box{{0, 0}, {1, 1}, {8, 0}, {-16, 0}}, TextAnchor::MiddleLeft,
             true);
    NumberCell(header, "Kills", "K", kKillsRight, 10);
    NumberCell(header, "Deaths", "D", kDeathsRight, 10);
    NumberCell(header, "Score", "SCORE", kScoreRight, 10);

    // Shorter than the column by 20 and lowered by half of that, so the bottom edge stays put and
    // the top one lies 2 under the header.
    GameObject& rows = W::Node(
        column, "Rows",
        W::Box{{0, 0}, {1, 1}, {0, -(kHeaderHeight + 2) / 2}, {0, -(kHeaderHeight + 2)}, {0.5f, 0.5f}});
    auto* list = rows.AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(2);
    list->SetChildAlignment(TextAnchor::UpperCenter);
    list->SetChildControlWidth(true);
    // Heights come from the preferred height BuildRow sets, and without forced expansion a short
    // list stays at the top: five rows take 5 * 20 + 4 * 2 = 108.
    list->SetChildControlHeight(true);
    list->SetChildForceExpandWidth(true);
    list->SetChildForceExpandHeight(false);
    return rows.GetTransform();
}

}  // namespace

void ScoreboardTemplates::AddScoreboardPanel(GameObject& canvas) {
    GameObject& panel = RW::PanelRoot(canvas, "InfoPanel");
    auto* screen = panel.AddComponent<ResultInfoScreen>();
    // The button listeners capture this Ref and check it before each call, in case the screen is
    // gone.
    Ref<ResultInfoScreen> self(screen);
    screen->rowTemplate = PlayerScoreRowObj::kTemplate;

    screen->ctWinCountText.Reset(WinsCard(panel, "CtWins", -34, Colors::darkBlue));
    screen->tWinCountText.Reset(WinsCard(panel, "TWins", 34, Colors::teamOrange));
    W::Label(panel, "Title", "MATCH RESULTS", 12, W::At({0, 1}, {kEdge, -18}, {200, 20}, {0, 1}),
             TextAnchor::MiddleLeft, true, UiWidgets::kDimTextColor);

    // Stretched with unequal margins: taking 114 off the height leaves 57 at each end, and the
    // shift of -1 turns that into 58 above and 56 below.
    GameObject& columns = W::Node(panel, "Columns",
                                  W::Box{{0, 0},
                                         {1, 1},
                                         {0, (kColumnsBottom - kColumnsTop) / 2},
                                         {-2 * kEdge, -(kColumnsTop + kColumnsBottom)},
                                         {0.5f, 0.5f}});
    screen->ctHolder.Reset(Column(columns, "CtColumn", "COUNTER-TERRORISTS", Colors::darkBlue, true));
    screen->tHolder.Reset(Column(columns, "TColumn", "TERRORISTS", Colors::teamOrange, false));

    const float buttonsY = 12, buttonHeight = 34;
    engine::Button* shop = RW::TextButton(panel, "ShopButton", "SHOP",
                                          W::At({0.5f, 0}, {-196, buttonsY}, {112, buttonHeight}, {0.5f, 0}),
                                          Util::ApplyAlpha(Colors::darkGrey, 0.95f), [self] {
                                              if (self) self->OnShopClick();
                                          });
    W::Icon(*shop->GetGameObject(), "Icon", icons::kShop, W::At({0, 0.5f}, {18, 0}, {16, 16}));
    // A child of the shop button, so it follows the button's corner. It is built switched off, and
    // the screen gets the object itself so that it can switch it on.
    GameObject& pin = W::Node(*shop->GetGameObject(), "NewSpraysPin", W::At({1, 1}, {-2, -2}, {16, 16}));
    W::Icon(pin, "Dot", icons::kCircle, W::Fill(), Colors::red);
    W::Label(pin, "Mark", "!", 11, W::Fill(), TextAnchor::MiddleCenter, true);
    pin.SetActive(false);
    screen->shopNewSpraysPin.Reset(&pin);

    RW::TextButton(panel, "ShareButton", "SHARE",
                   W::At({0.5f, 0}, {-72, buttonsY}, {112, buttonHeight}, {0.5f, 0}),
                   Util::ApplyAlpha(Colors::darkGrey, 0.95f), [self] {
                       if (self) self->OnShareClick();
                   });
    engine::Button* next = RW::TextButton(panel, "ContinueButton", "CONTINUE",
                                          W::At({0.5f, 0}, {150, buttonsY}, {200, buttonHeight}, {0.5f, 0}),
                                          RW::kAccentColor, [self] {
                                              if (self) self->Close();
                                          });
    W::Icon(*next->GetGameObject(), "Icon", icons::kNext, W::At({1, 0.5f}, {-20, 0}, {16, 16}));
}

void ScoreboardTemplates::BuildRow(GameObject& root) {
    W::Place(root, W::Box{{0, 1}, {1, 1}, {0, 0}, {0, kRowHeight}, {0.5f, 1}});
    // The column's layout group controls heights, so this value, not the box above, is what counts
    // once the row is in a column.
    root.AddComponent<engine::LayoutElement>()->SetPreferredHeight(kRowHeight);
    auto* row = root.AddComponent<PlayerScoreRowObj>();
    auto* back = root.AddComponent<engine::Image>();
    back->SetColor({0, 0, 0, PlayerScoreRowObj::kEvenAlpha});
    back->SetRaycastTarget(false);
    row->back.Reset(back);
    auto* badge = W::Node(root, "Rank", W::At({0, 0.5f}, {13, 0}, {16, 16})).AddComponent<engine::Image>();
    badge->SetPreserveAspect(true);
    badge->SetRaycastTarget(false);
    row->rank.Reset(badge);
    // Keeps 26 free at the left, past the badge that ends at 21, and 126 at the right, where the
    // kills cell begins. The width shrinks by 152 and the centre moves by -50, so the margins are
    // 76 - 50 = 26 and 76 + 50 = 126.
    row->nickname.Reset(W::Label(root, "Nickname", "", 11,
                                 W::Box{{0, 0},
                                        {1, 1},
                                        {(26 - kKillsRight - kNumberWidth) / 2, 0},
                                        {-(26 + kKillsRight + kNumberWidth), 0},
                                        {0.5f, 0.5f}},
                                 TextAnchor::MiddleLeft, true));
    row->kills.Reset(NumberCell(root, "Kills", "0", kKillsRight, 12));
    row->deaths.Reset(NumberCell(root, "Deaths", "0", kDeathsRight, 12, UiWidgets::kDimTextColor));
    row->score.Reset(NumberCell(root, "Score", "0", kScoreRight, 12, ResultsWidgets::kAccentColor));
}

// Files the row under the same name that AddScoreboardPanel stores in rowTemplate; the two must
// stay equal.
void ScoreboardTemplates::Register(engine::Resources& resources) {
    resources.RegisterTemplate(PlayerScoreRowObj::kTemplate, BuildRow);
}

}  // namespace kestrel
