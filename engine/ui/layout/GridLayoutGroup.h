/*
 * Holds the settings of a grid of equal cells and declares the four layout passes that use them.
 * Setters go through SetLayoutProperty, and the passes read the stored values when they run.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace kestrel::engine {

// Children in cells of one size, filling rows (or columns) from a start corner.
class GridLayoutGroup final : public LayoutGroup {
public:
    // The order matters: placement takes value % 2 as right and value / 2 as lower, so reordering
    // the names would move the start corner.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const Vector2& CellSize() const { return cellSize; }
    void SetCellSize(const Vector2& s) { SetLayoutProperty(*this, cellSize, s); }
    const Vector2& Spacing() const { return spacing; }
    void SetSpacing(const Vector2& s) { SetLayoutProperty(*this, spacing, s); }
    void SetStartCorner(Corner c) { SetLayoutProperty(*this, startCorner, c); }
    void SetStartAxis(StartAxis a) { SetLayoutProperty(*this, startAxis, a); }
    // The count is kept at 1 or more because the layout passes divide by it. Flexible stores it
    // but does not use it.
    void SetConstraint(Constraint c, int count = 2) {
        SetLayoutProperty(*this, constraint, c);
        SetLayoutProperty(*this, constraintCount, std::max(1, count));
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

}  // namespace kestrel::engine
