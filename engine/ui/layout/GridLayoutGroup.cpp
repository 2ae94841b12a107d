/*
 * Lays children out in equal cells. The calculate passes report the size the grid needs, and the
 * set passes size the children and then place them. The horizontal calculation collects the
 * children that the later steps use, so it must run first.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    int count = static_cast<int>(Children().size());
    int minColumns, preferredColumns;
    switch (constraint) {
        case Constraint::FixedColumnCount: minColumns = preferredColumns = constraintCount; break;
        case Constraint::FixedRowCount:
            // Seven children in 3 rows give 2.33, so 3 columns. The small subtraction keeps a
            // rounding error just above a whole number from adding a column.
            minColumns = preferredColumns = int(std::ceil(count / float(constraintCount) - 0.001f));
            break;
        default:
            minColumns = 1;
            // Aims for a roughly square grid: 10 children give 3.16, so 4 columns.
            preferredColumns = int(std::ceil(std::sqrt(float(count))));
            break;
    }
    // Each column brings one spacing, but n columns have n - 1 gaps, so one is taken off: 3 cells
    // of 100 with spacing 10 need 320.
    SetLayoutInput(0, padding.Horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                   padding.Horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(Children().size());
    int minRows;
    switch (constraint) {
        case Constraint::FixedColumnCount: minRows = int(std::ceil(count / float(constraintCount) - 0.001f)); break;
        case Constraint::FixedRowCount: minRows = constraintCount; break;
        default: {
            // The row count depends on the actual width, so the width must be settled before this
            // pass. Width 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3
            // columns.
            float width = OwnRect()->Size().x;
            int columns = std::max(1, int(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
            minRows = int(std::ceil(count / float(columns)));
            break;
        }
    }
    float h = padding.Vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInput(1, h, h, -1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells hang from the upper-left corner; their places are set with the vertical pass.
    for (RectTransform* child : Children()) {
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const auto& kids = Children();
    int count = static_cast<int>(kids.size());
    if (count == 0) return;
    Vector2 size = OwnRect()->Size();
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = constraintCount;
        cellsY = int(std::ceil(count / float(cellsX) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = constraintCount;
        cellsX = int(std::ceil(count / float(cellsY) - 0.001f));
    } else {
        auto fit = [](float avail, float cell, float gap) {
            return cell + gap <= 0 ? 1 : std::max(1, int(std::floor((avail + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(size.x - padding.Horizontal(), cellSize.x, spacing.x);
        cellsY = fit(size.y - padding.Vertical(), cellSize.y, spacing.y);
    }
    // Splits the corner into right (1) and lower (1) flags: LowerRight is 3, giving 1 and 1.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMain, actualX, actualY;
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    if (startAxis == StartAxis::Horizontal) {
        perMain = cellsX;
        // Counts only cells in use, so alignment works on the visible block: 2 children in a row
        // with room for 5 are aligned as 2 columns.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, ceilDiv(count, perMain));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, ceilDiv(count, perMain));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With 3 cells per row, child 4 lands in column 1, row 1.
        int px = startAxis == StartAxis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis == StartAxis::Horizontal ? i / perMain : i % perMain;
        // Mirrors the column for a right-hand start: of 3 columns, 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(kids[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(kids[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace kestrel::engine
