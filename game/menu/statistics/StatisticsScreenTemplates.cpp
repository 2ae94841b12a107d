/*
 * Lays out the whole statistics screen in code: a top row with the player card and two charts, a
 * row of five ratio bars, and a bottom row of favourites and plain values. Each helper makes a
 * card, attaches the component that will fill it and hands that component its labels and images.
 * The texts start empty and the bars at zero, because the values are only read when the menu
 * enters Statistics. Row positions are summed from the heights of the rows above, so a changed
 * card height must be changed in each later row as well.
 */
#include "game/menu/statistics/StatisticsScreenTemplates.h"

#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "game/catalogue/PictureLoader.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/statistics/ChartStat.h"
#include "game/menu/statistics/FilledStat.h"
#include "game/menu/statistics/ImageValueStat.h"
#include "game/menu/statistics/LineChart.h"
#include "game/menu/statistics/MenuStatistics.h"
#include "game/menu/statistics/PlayerCard.h"
#include "game/menu/statistics/ValueStat.h"
#include "game/profile/NicknameRule.h"
#include "game/progression/RankUiManager.h"
#include "game/progression/bindings/BindingScoreText.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using M = MenuWidgets;
using W = UiWidgets;
namespace icons = content::icons;

constexpr float kTop = 50;
constexpr float kGap = 8;
constexpr engine::Color kTrackColor{1, 1, 1, 0.12f};

// A card placed from the screen's top-left corner.
GameObject& StatCard(GameObject& root, const std::string& name, float x, float y, Vector2 size) {
    // Callers measure y downwards from the top edge, so it is negated here for an axis that points
    // up.
    GameObject& card = W::Node(root, name, W::At({0, 1}, {x, -y}, size, {0, 1}));
    W::Card(card);
    return card;
}

// Returns the label because AddFilled also uses it as the card's name text; the other callers
// ignore it. The -14 makes it 14 narrower than the card, 7 on each side.
engine::Text* CardLabel(GameObject& card, const std::string& text) {
    return M::StaticLabel(card, "Label", text, 11, W::Box{{0, 1}, {1, 1}, {0, -5}, {-14, 14}, {0.5f, 1}},
                          TextAnchor::MiddleLeft, true, UiWidgets::kDimTextColor);
}

// Works for types that have the stat and statName fields of AbstractStatUi. A card left unbound
// would show Kills, the default statistic.
template <class T>
T* Bind(GameObject& card, StatEnum stat, const std::string& label) {
    auto* ui = card.AddComponent<T>();
    ui->stat = stat;
    ui->statName = label;
    return ui;
}

// Takes the screen as well as the root, because the share button sits on this card but calls the
// screen's Share.
void AddPlayerCard(GameObject& root, MenuStatistics& screen) {
    GameObject& card = StatCard(root, "PlayerCard", M::kEdge, kTop, {190, 140});
    auto* player = card.AddComponent<PlayerCard>();
    auto* rank = card.AddComponent<RankUiManager>();
    rank->rankImage.Reset(W::Icon(card, "RankImage", M::kFirstRankBadge, W::At({0, 1}, {10, -10}, {40, 40}, {0, 1})));
    rank->rankName.Reset(W::Label(card, "RankName", "", 12, W::At({0, 1}, {58, -12}, {124, 16}, {0, 1}),
                                  TextAnchor::MiddleLeft, true, M::kAccentColor));
    W::Label(card, "Score", "", 11, W::At({0, 1}, {58, -30}, {124, 16}, {0, 1}), TextAnchor::MiddleLeft, false,
             UiWidgets::kDimTextColor)
        ->GetGameObject()
        ->AddComponent<BindingScoreText>();

    GameObject& field = W::Node(card, "StatsNicknameInput", W::At({0, 1}, {10, -58}, {136, 30}, {0, 1}));
    engine::Image* back = M::Face(field, {0.02f, 0.02f, 0.04f, 0.9f});
    engine::Text* typed = W::Label(field, "Text", "", 14, W::Fill(6), TextAnchor::MiddleLeft, true);
    auto* input = field.AddComponent<engine::InputField>();
    input->SetTargetGraphic(back);
    // PlayerCard reaches this text through the field to colour it, so without this line the valid
    // and invalid colours would not show.
    input->SetTextComponent(typed);
    // The field accepts four characters more than kMaxLength, so this limit alone does not hold a
    // name to that length; PlayerCard's check decides what is stored.
    input->SetCharacterLimit(NicknameRule::kMaxLength + 4);
    player->nicknameText.Reset(input);
    M::TextButton(card, "NicknameEditButton", "EDIT", W::At({0, 1}, {150, -58}, {32, 30}, {0, 1}), false,
                  M::Call(player, &PlayerCard::Edit), 10);
    M::TextButton(card, "ShareButton", "SHARE", W::At({0.5f, 0}, {0, 10}, {170, 34}, {0.5f, 0}), true,
                  M::Call(&screen, &MenuStatistics::Share), 14);
}

void AddChart(GameObject& root, StatEnum stat, const std::string& label, float x,
              float width) {
    GameObject& card = StatCard(root, "Stat_" + std::string(StatEnumName(stat)), x, kTop, {width, 140});
    CardLabel(card, label);
    auto* ui = Bind<ChartStat>(card, stat, label);
    ui->valueText.Reset(W::Label(card, "Value", "", 12, W::Box{{0, 1}, {1, 1}, {0, -5}, {-14, 14}, {0.5f, 1}},
                                 TextAnchor::MiddleRight, true, M::kAccentColor));
    // The offsets leave 36 on the left for the value labels, 39 below for the days, 27 above for
    // the caption and 12 on the right. In a card of 221 by 140 the chart area is 173 by 74.
    GameObject& holder = W::Node(card, "Chart", W::Box{{0, 0}, {1, 1}, {12, 6}, {-48, -66}, {0.5f, 0.5f}});
    auto* chart = holder.AddComponent<LineChart>();
    // The chart draws into the very node it sits on. That node must get no other children, since
    // each redraw clears them all.
    chart->chartHolder.Reset(holder.GetComponent<engine::RectTransform>());
    chart->circleSprite = PictureLoader::Load(icons::kCircle);
    ui->chart.Reset(chart);
}

void AddFilled(GameObject& root, StatEnum stat, const std::string& label, int index) {
    const float width = 123;
    // The second row starts at 50 + 140 + 8 = 198, and each card begins 131 after the one before.
    GameObject& card = StatCard(root, "Stat_" + std::string(StatEnumName(stat)), M::kEdge + index * (width + kGap), kTop + 140 + kGap,
                                {width, 62});
    auto* ui = Bind<FilledStat>(card, stat, label);
    ui->nameText.Reset(CardLabel(card, label));
    ui->valueText.Reset(W::Label(card, "Value", "", 18, W::Box{{0, 0.5f}, {1, 0.5f}, {0, 0}, {-14, 22}, {0.5f, 0.5f}},
                                 TextAnchor::MiddleLeft, true));
    GameObject& track = W::Node(card, "Track", W::Box{{0, 0}, {1, 0}, {0, 9}, {-14, 5}, {0.5f, 0}});
    track.AddComponent<engine::Image>()->SetColor(kTrackColor);
    GameObject& fill = W::Node(track, "Fill", W::Fill());
    auto* image = fill.AddComponent<engine::Image>();
    image->SetColor(M::kAccentColor);
    // The Filled type lets the fill amount decide how much of the bar is visible, so FilledStat
    // only has to set a number between redraws.
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillOrigin(0);
    image->SetFillAmount(0);
    ui->fillImage.Reset(image);
}

void AddFavourite(GameObject& root, StatEnum stat, const std::string& label, int index) {
    // The third row starts at 50 + 140 + 62 + 16 = 268, and its 95-high cards end at 363.
    const float width = 140, y = kTop + 140 + 62 + 2 * kGap;
    GameObject& card = StatCard(root, "Stat_" + std::string(StatEnumName(stat)), M::kEdge + index * (width + kGap), y, {width, 95});
    CardLabel(card, label);
    auto* ui = Bind<ImageValueStat>(card, stat, label);
    GameObject& picture = W::Node(card, "Picture", W::Box{{0, 0}, {1, 0}, {0, 26}, {-14, 44}, {0.5f, 0}});
    auto* image = picture.AddComponent<engine::Image>();
    image->SetColor({1, 1, 1, 0.9f});
    // Weapon, map and mode pictures share one wide, low box, so each keeps its own proportions
    // instead of being stretched.
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    ui->image.Reset(image);
    ui->valueText.Reset(W::Label(card, "Value", "", 12, W::Box{{0, 0}, {1, 0}, {0, 6}, {-14, 16}, {0.5f, 0}},
                                 TextAnchor::MiddleCenter, true));
}

void AddValue(GameObject& root, StatEnum stat, const std::string& label, int column, int row) {
    // Starts right of the three favourites. The space up to 667 less the edge margin is halved
    // after taking off one gap, so column 1 ends exactly at that margin.
    const float x0 = M::kEdge + 3 * (140 + kGap), width = (667 - M::kEdge - x0 - kGap) / 2;
    // Rows are 43 + 8 + 1 = 52 apart, so row 1 runs from 320 to 363 and ends level with the
    // favourite cards.
    const float y = kTop + 140 + 62 + 2 * kGap + row * (43 + kGap + 1);
    GameObject& card = StatCard(root, "Stat_" + std::string(StatEnumName(stat)), x0 + column * (width + kGap), y, {width, 43});
    CardLabel(card, label);
    auto* ui = Bind<ValueStat>(card, stat, label);
    ui->valueText.Reset(W::Label(card, "Value", "", 13, W::Box{{0, 0}, {1, 0}, {0, 4}, {-14, 20}, {0.5f, 0}},
                                 TextAnchor::MiddleLeft, true));
}

}  // namespace

void StatisticsScreenTemplates::AddStatistics(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuStatistics");
    auto* screen = root.AddComponent<MenuStatistics>();
    M::CloseButton(root, M::Call(screen, &MenuStatistics::Close));
    M::Title(root, "STATISTICS");
    AddPlayerCard(root, *screen);
    // The charts continue the top row by fixed numbers: 208 + 221 + a gap of 8 gives 437 for the
    // second. A new width for one means a new x for the other.
    AddChart(root, StatEnum::KD_Chart, "KILLS / DEATHS", 208, 221);
    AddChart(root, StatEnum::GamesFinished, "GAMES", 437, 220);
    // The last argument is the card's place in its row, counted from zero; five cards of 123 with
    // four gaps take 647.
    AddFilled(root, StatEnum::KD, "K/D", 0);
    AddFilled(root, StatEnum::WinLose, "WIN / LOSE", 1);
    AddFilled(root, StatEnum::CT_T, "CT / T", 2);
    AddFilled(root, StatEnum::Headshots, "HEADSHOTS", 3);
    AddFilled(root, StatEnum::OnlineOffline, "ONLINE", 4);
    AddFavourite(root, StatEnum::FavWeapon, "FAVOURITE WEAPON", 0);
    AddFavourite(root, StatEnum::FavMap, "FAVOURITE MAP", 1);
    AddFavourite(root, StatEnum::FavMode, "FAVOURITE MODE", 2);
    // The last two arguments are the column and then the row in a grid of two by two.
    AddValue(root, StatEnum::Challenges, "CHALLENGES", 0, 0);
    AddValue(root, StatEnum::DaysInGame, "DAYS IN GAME", 1, 0);
    AddValue(root, StatEnum::FirstGameDate, "FIRST GAME", 0, 1);
    AddValue(root, StatEnum::Shots, "SHOTS", 1, 1);
}

}  // namespace kestrel
