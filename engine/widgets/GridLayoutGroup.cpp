/*
 * Lays children out in equal cells. Arrange asks GridShape for the columns and rows, aligns the
 * resulting block inside the padding, then places the children row by row.
 */
#include "engine/widgets/GridLayoutGroup.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/widgets/UIRect.h"

namespace engine {

uint64_t GridLayoutGroup::SettingsHash() const {
    uint64_t h = LayoutGroup::SettingsHash();
    h = Mix(h, cellSize.x);
    h = Mix(h, cellSize.y);
    h = Mix(h, spacing.x);
    h = Mix(h, spacing.y);
    // The uint32_t cast stops a negative count from sign-extending over the constraint in the
    // upper half.
    return Mix(h, uint64_t(constraint) << 32 | uint32_t(constraintCount));
}

void GridLayoutGroup::GridShape(int n, Vector2 size, int& columns, int& rows) const {
    int count = constraintCount;
    if (constraint != Constraint::FLEXIBLE && count < 1) {
        Log::Warning("[UI] GridLayoutGroup constraintCount must be at least 1; using 1");
        count = 1;
    }
    switch (constraint) {
    case Constraint::FIXED_COLUMN_COUNT:
        columns = count;
        break;
    case Constraint::FIXED_ROW_COUNT:
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (n + count - 1) / count);
        break;
    case Constraint::FLEXIBLE: {
        float width = size.x - padding.left - padding.right;
        float step = cellSize.x + spacing.x;
        // A row has one gap fewer than cells, hence the added spacing: width 320, cells of 100 and
        // gaps of 10 give 330 / 110 = 3. The small bias keeps float rounding from losing a column
        // that just fits.
        columns = step > 0 ? std::max(1, int(std::floor((width + spacing.x) / step + 1e-4f))) : 1;
        break;
    }
    }
    // A fixed column count stands even with fewer children; the other modes shrink to the child
    // count.
    if (constraint != Constraint::FIXED_COLUMN_COUNT)
        columns = std::max(1, std::min(columns, std::max(n, 1)));
    rows = n > 0 ? (n + columns - 1) / columns : 0;
}

Vector2 GridLayoutGroup::Arrange(const std::vector<UIRect*>& children, Vector2 size) {
    int n = int(children.size()), columns = 1, rows = 0;
    GridShape(n, size, columns, rows);
    // Aligns by the filled columns: 2 children under a fixed count of 5 are aligned as a block two
    // cells wide.
    int usedColumns = std::min(columns, n);
    Vector2 block{usedColumns > 0 ? usedColumns * cellSize.x + (usedColumns - 1) * spacing.x : 0.0f,
                  rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f};
    Vector2 avail{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    Vector2 align = AlignmentFactors();
    Vector2 origin{padding.left + (avail.x - block.x) * align.x, padding.top + (avail.y - block.y) * align.y};
    for (int i = 0; i < n; ++i) {
        int col = i % columns, row = i / columns;
        Vector2 topLeft{origin.x + col * (cellSize.x + spacing.x), origin.y + row * (cellSize.y + spacing.y)};
        Place(*children[i], topLeft, cellSize);
    }
    return {block.x + padding.left + padding.right, block.y + padding.top + padding.bottom};
}

} // namespace engine
