/*
 * Draws the chart out of plain UI images and labels placed under one holder. Each DrawChart call
 * removes the old children and rebuilds the grid, the labels and then the series. Positions are
 * measured from the holder's bottom-left corner, using a size that is read once and then kept.
 */
#include "game/menu/statistics/LineChart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/progression/statistics/StatisticsKdChartData.h"

namespace kestrel {

namespace {

using W = UiWidgets;
using engine::GameObject;
using engine::Vector2;

constexpr int kLabelSize = 8;
constexpr Vector2 kLabelBox{35, 10};

int SeriesMax(const std::vector<int>& values) {
    // max_element returns end() for an empty list, which must not be dereferenced.
    if (values.empty()) return 0;
    return std::min(*std::max_element(values.begin(), values.end()), LineChart::kSeriesCap);
}

engine::Image* Bar(GameObject& holder, const char* name, Vector2 position, Vector2 size, Vector2 pivot,
                   const engine::Color& color) {
    GameObject& go = W::Node(holder, name, W::At({0, 0}, position, size, pivot));
    auto* image = go.AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

void LineChart::Start() { ReadSize(); }

// Called from both Start and DrawChart, so drawing works whichever comes first. Without a holder
// it leaves the flag unset and a later call tries again; after a success, later resizing of the
// holder is not picked up.
void LineChart::ReadSize() {
    if (sized || !chartHolder) return;
    const engine::Rect rect = chartHolder->LocalRect();
    width = rect.width;
    height = rect.height;
    sized = true;
}

// With a minimum of 20 and series peaking at 35 and 50 the top is 50; with two empty series it is
// 20.
int LineChart::TopOf(const std::vector<int>& mainValues, const std::vector<int>& backValues, int minGridValue) {
    return std::max({minGridValue, SeriesMax(mainValues), SeriesMax(backValues)});
}

void LineChart::DrawChart(const std::vector<int>& mainValues, const std::vector<int>& backValues, int minGridValue) {
    ReadSize();
    if (!chartHolder) return;
    GameObject* holder = chartHolder->GetGameObject();
    // The list is copied so that destroying children cannot disturb the loop. Everything under the
    // holder goes, so it must contain nothing but the chart's own drawing.
    const std::vector<engine::Transform*> old = holder->GetTransform()->Children();
    for (engine::Transform* child : old) engine::Destroy(child->GetGameObject());
    DrawGrid(kColumns);
    // Seven columns have eight vertical lines, hence one day more than there are columns.
    const std::vector<std::string> days = StatisticsKdChartData::GetLastXDays(kColumns + 1);
    for (int i = 0; i < int(days.size()); ++i) AddLabel(days[i], {width / kColumns * i, -20});
    const int top = TopOf(mainValues, backValues, minGridValue);
    const int step = top / kRows;
    // The division rounds down, so the last label uses top itself: for a top of 20 the labels are
    // 0, 6, 12 and 20, not 18.
    const int values[] = {0, step, 2 * step, top};
    for (int i = 0; i <= kRows; ++i) AddLabel(std::to_string(values[i]), {-15, height / kRows * i});
    if (!backValues.empty()) DrawSeries(backValues, top, kBackColor);
    // The main series is added last so that it lies over the back one.
    DrawSeries(mainValues, top, kMainColor);
}

void LineChart::DrawGrid(int columns) {
    GameObject& holder = *chartHolder->GetGameObject();
    // Bars are 2 thick and grow right and up from their position, so the extra 2 in length closes
    // the grid's top right corner.
    for (int i = 0; i <= columns; ++i) Bar(holder, "grid", {width / columns * i, 0}, {2, height + 2}, {0, 0}, kGridColor);
    for (int i = 0; i <= kRows; ++i) Bar(holder, "grid", {0, height / kRows * i}, {width + 2, 2}, {0, 0}, kGridColor);
}

void LineChart::AddLabel(const std::string& text, Vector2 position) {
    W::Label(*chartHolder->GetGameObject(), "label", text, kLabelSize, W::At({0, 0}, position, kLabelBox),
             engine::TextAnchor::UpperCenter, false, kLabelColor);
}

void LineChart::DrawSeries(const std::vector<int>& values, int top, const engine::Color& color) {
    GameObject& holder = *chartHolder->GetGameObject();
    Vector2 previous{};
    for (int i = 0; i < int(values.size()); ++i) {
        // Uses the same cap as TopOf, so a huge value lands on the top line and not above it.
        const float value = float(std::min(values[i], kSeriesCap));
        // The extra 1 centres the point on the 2-thick grid lines. A value of 15 with a top of 20
        // sits at three quarters of the height, plus 1.
        const Vector2 point{width / kColumns * i + 1, height * value / float(top) + 1};
        engine::Image* dot = Bar(holder, "point", point, {6, 6}, {0.5f, 0.5f}, color);
        dot->SetSprite(circleSprite);
        // The first point has nothing to join to. Each later one gets a thin bar as long as the
        // distance to the previous point, centred between the two and rotated to fit.
        if (i > 0) {
            const Vector2 delta{point.x - previous.x, point.y - previous.y};
            const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
            float angle = std::atan2(delta.y, delta.x) * engine::math::kRad2Deg;
            // atan2 gives negative angles for falling segments; -45 becomes 315.
            if (angle < 0) angle += 360;
            const Vector2 middle{(point.x + previous.x) / 2, (point.y + previous.y) / 2};
            engine::Image* line = Bar(holder, "connect", middle, {length, 2}, {0.5f, 0.5f}, color);
            line->GetGameObject()->GetTransform()->SetLocalRotation(engine::math::Euler(0, 0, angle));
        }
        previous = point;
    }
}

}  // namespace kestrel
