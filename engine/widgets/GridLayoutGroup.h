#pragma once
// Children in equal cells, filled row by row from the upper-left corner, each child sized to cellSize.
// The column count comes from the constraint: FIXED_COLUMN_COUNT uses constraintCount columns;
// FIXED_ROW_COUNT uses enough columns for constraintCount rows; FLEXIBLE fits as many as the width allows.
#include "engine/widgets/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };
    Vector2 cellSize{100, 100}; // canvas units
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::FLEXIBLE;
    int constraintCount = 2;

    // Columns and rows for `childCount` children in a rect of `size`.
    void GridShape(int childCount, Vector2 size, int& columns, int& rows) const;

protected:
    Vector2 Arrange(const std::vector<UIRect*>& children, Vector2 size) override;
    uint64_t SettingsHash() const override;
};

} // namespace engine
