#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

// A line chart of eight days: a 7 × 3 grid, weekday labels under it, value labels beside it, and
// one or two series of joined points (the back series grey, the main series yellow).
class LineChart : public engine::Behaviour {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 3;
    static constexpr int kSeriesCap = 100000;
    static constexpr engine::Color kGridColor{0.172f, 0.172f, 0.172f, 1};
    static constexpr engine::Color kLabelColor{0.4f, 0.4f, 0.4f, 1};
    static constexpr engine::Color kBackColor{0.29f, 0.29f, 0.29f, 1};
    static constexpr engine::Color kMainColor{1, 0.78f, 0.02f, 1};

    void Start() override;
    // Clears the holder and draws both series scaled to at least minGridValue.
    void DrawChart(const std::vector<int>& mainValues, const std::vector<int>& backValues, int minGridValue);
    // The top of the scale: the largest of the minimum and each series' maximum (capped).
    static int TopOf(const std::vector<int>& mainValues, const std::vector<int>& backValues, int minGridValue);

    engine::Ref<engine::RectTransform> chartHolder;
    std::shared_ptr<engine::Sprite> circleSprite;
    float width = 0;
    float height = 0;

private:
    void ReadSize();
    void DrawGrid(int columns);
    void AddLabel(const std::string& text, engine::Vector2 position);
    void DrawSeries(const std::vector<int>& values, int top, const engine::Color& color);
    bool sized = false;
};

}  // namespace kestrel
