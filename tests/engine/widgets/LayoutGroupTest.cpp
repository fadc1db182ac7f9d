/*
 * Checks where layout groups put their children and when they do the work again. A test adds a
 * group component to the shared node, fills it through AddKids, calls ui.UpdateLayout or Draw, and
 * compares the children's rects in coordinates measured from the group's top-left corner. Later
 * tests add a ContentSizeFitter, which feeds the group's preferred size back into its own rect,
 * and count layout passes to show that unchanged layouts are left alone.
 */
#include <gtest/gtest.h>

#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/GridLayoutGroup.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "tests/engine/widgets/WidgetTestFixture.h"

using namespace engine;
using namespace widgets_test;

namespace {

struct LayoutGroupTest : WidgetFixture {
    Canvas* canvas = MakeCanvas("canvas");
    // Shared parent for the children. Each test adds the layout component it needs, so the fixture
    // itself stays free of layout rules.
    UIRect* group = Node("group", canvas, {400, 400});
    std::vector<UIRect*> kids;

    LayoutGroupTest() {
        // With anchors and pivot at the top left, a change of size moves the right and bottom
        // edges and leaves the corner that Local measures from in place.
        group->SetAnchors({0, 1}, {0, 1});
        group->SetPivot({0, 1});
        group->SetAnchoredPosition({50, -50});
    }
    // May be called again in the same test: names continue from kids.size(), and indices into kids
    // stay valid.
    void AddKids(std::initializer_list<Vector2> sizes) {
        for (Vector2 s : sizes)
            kids.push_back(Node("kid" + std::to_string(kids.size()), group, s));
    }
    // A child's rect relative to the group's top-left corner, y down.
    Rect Local(UIRect* child) {
        // Canvas y points up, so a rect's top is y + height; subtracting the child's top from the
        // group's gives the distance down.
        Rect g = group->canvasRect(), c = child->canvasRect();
        return {c.x - g.x, (g.y + g.height) - (c.y + c.height), c.width, c.height};
    }
};

} // namespace

TEST_F(LayoutGroupTest, GridPlacesCellsRowByRowFromUpperLeft) {
    auto* grid = group->gameObject().AddComponent<GridLayoutGroup>();
    // Padding is given as left, right, top, bottom: the first cell starts at x 10, y 20.
    grid->padding = {10, 0, 20, 0};
    grid->cellSize = {100, 50};
    grid->spacing = {5, 10};
    // The 1 x 1 sizes are placeholders; the grid overrides them with cellSize.
    AddKids({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        int expectedColumns;
    } cases[] = {
        {GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT, 3, 3},
        {GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT, 1, 1},
        {GridLayoutGroup::Constraint::FIXED_ROW_COUNT, 2, 3},
        {GridLayoutGroup::Constraint::FIXED_ROW_COUNT, 5, 1},
        {GridLayoutGroup::Constraint::FLEXIBLE, 0, 3}, // 390 wide: 3 x 105 - 5 fits, 4 does not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.constraint)) + " count " + std::to_string(c.count));
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        ui.UpdateLayout();
        for (int i = 0; i < 5; ++i) {
            // Cells fill a row before the next one begins. With 3 columns, child 4 lands in column
            // 1 of row 1, at x 115 and y 80.
            int col = i % c.expectedColumns, row = i / c.expectedColumns;
            ExpectRectNear(Local(kids[size_t(i)]), {10.0f + col * 105, 20.0f + row * 60, 100, 50});
        }
        // Rounds up: 5 children in 3 columns need 2 rows, for a height of 20 + 2 * 60 - 10 = 130,
        // the last row having no spacing after it.
        int rows = (5 + c.expectedColumns - 1) / c.expectedColumns;
        EXPECT_NEAR(grid->preferredSize().y, 20 + rows * 60 - 10, 0.01f);
    }
    grid->constraint = GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::MIDDLE_CENTER; // block 205 x 170 inside 390 x 380
    ui.UpdateLayout();
    // The block is centred as a whole in the padded area: 10 + (390 - 205) / 2 = 102.5 and 20 +
    // (380 - 170) / 2 = 125.
    ExpectRectNear(Local(kids[0]), {102.5f, 125, 100, 50});
    ExpectRectNear(Local(kids[3]), {207.5f, 185, 100, 50});
}

TEST_F(LayoutGroupTest, VerticalAppliesPaddingSpacingAlignmentAndSizeControl) {
    group->SetSizeDelta({300, 600});
    auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 20, 30, 40};
    v->spacing = 5;
    AddKids({{100, 50}, {200, 70}, {50, 30}});

    v->controlChildWidth = true;
    ui.UpdateLayout();
    // Width is 300 - 10 - 20 = 270. Each child starts 5 below the one before: 30, then 30 + 50 + 5
    // = 85, then 85 + 70 + 5 = 160.
    ExpectRectNear(Local(kids[0]), {10, 30, 270, 50});
    ExpectRectNear(Local(kids[1]), {10, 85, 270, 70});
    ExpectRectNear(Local(kids[2]), {10, 160, 270, 30});
    // Height adds up to 30 + 50 + 5 + 70 + 5 + 30 + 40 = 230, far less than the 600 the group has.
    EXPECT_EQ(v->preferredSize(), (Vector2{300, 230}));

    // Sizes the group set stick, so put them back before testing alignment of own sizes.
    v->controlChildWidth = false;
    kids[0]->SetSizeDelta({100, 50});
    kids[1]->SetSizeDelta({200, 70});
    kids[2]->SetSizeDelta({50, 30});
    v->childAlignment = TextAnchor::MIDDLE_CENTER; // 160 tall in 530: 185 down
    ui.UpdateLayout();
    // The column starts at 30 + 185 = 215, while each child is centred across on its own: 10 +
    // (270 - 100) / 2 = 95 here and 120 for the 50 wide one.
    ExpectRectNear(Local(kids[0]), {95, 215, 100, 50});
    ExpectRectNear(Local(kids[2]), {120, 345, 50, 30});

    v->childAlignment = TextAnchor::UPPER_LEFT;
    v->controlChildHeight = true; // (530 - 2 x 5) / 3 each
    ui.UpdateLayout();
    ExpectRectNear(Local(kids[1]), {10, 30 + 173.333f + 5, 200, 173.333f}, 0.01f);
}

TEST_F(LayoutGroupTest, HorizontalRunsLeftToRight) {
    auto* h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->padding = {5, 0, 8, 0};
    h->spacing = 10;
    h->childAlignment = TextAnchor::LOWER_LEFT;
    AddKids({{50, 100}, {70, 40}});
    ui.UpdateLayout();
    // Aligned to the bottom edge, so the tops differ: 400 - 100 = 300 and 400 - 40 = 360.
    ExpectRectNear(Local(kids[0]), {5, 300, 50, 100});
    ExpectRectNear(Local(kids[1]), {65, 360, 70, 40});
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsWithChildren) {
    auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding = {0, 0, 5, 5};
    auto* fitter = group->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
    AddKids({{100, 100}, {100, 100}});
    ui.UpdateLayout();
    // 5 + 100 + 10 + 100 + 5 = 220; the third child later adds 10 + 50.
    EXPECT_FLOAT_EQ(group->size().y, 220.0f);
    EXPECT_FLOAT_EQ(group->size().x, 400.0f) << "the unfitted axis is left alone";
    AddKids({{100, 50}});
    ui.UpdateLayout();
    EXPECT_FLOAT_EQ(group->size().y, 280.0f);
    ExpectRectNear(Local(kids[2]), {0, 225, 100, 50});
}

TEST_F(LayoutGroupTest, RecomputedOnlyWhenSomethingChanged) {
    auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
    AddKids({{100, 50}, {100, 50}});
    Draw();
    Draw();
    ui.UpdateLayout();
    // The count is cumulative. Three updates with nothing changed between them cost one pass.
    EXPECT_EQ(v->layoutPassCount(), 1);

    kids[0]->SetSizeDelta({100, 50});      // same value: no change
    group->SetAnchoredPosition({80, -80}); // moving the group does not move children within it
    Draw();
    EXPECT_EQ(v->layoutPassCount(), 1);

    kids[0]->SetSizeDelta({100, 80});
    Draw();
    EXPECT_EQ(v->layoutPassCount(), 2);
    EXPECT_NEAR(Local(kids[1]).y, 80, 0.01f);
    AddKids({{10, 10}});
    Draw();
    EXPECT_EQ(v->layoutPassCount(), 3);
    kids[1]->gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(v->layoutPassCount(), 4);
    EXPECT_NEAR(Local(kids[2]).y, 80, 0.01f) << "inactive children take no room";
    // A plain field write with no SetDirty call; the group still notices it on the next update.
    v->spacing = 4;
    Draw();
    EXPECT_EQ(v->layoutPassCount(), 5);
    group->SetSizeDelta({500, 400});
    Draw();
    EXPECT_EQ(v->layoutPassCount(), 6);
    v->SetDirty();
    Draw();
    // The second Draw shows that the dirty mark is used up by one pass.
    Draw();
    EXPECT_EQ(v->layoutPassCount(), 7);
}

TEST_F(LayoutGroupTest, NestedFittedGroupsSettleInOneUpdate) {
    // A list whose rows are themselves fitted columns: a row's height is known only after its own pass.
    auto* list = group->gameObject().AddComponent<VerticalLayoutGroup>();
    list->spacing = 10;
    std::vector<UIRect*> rows;
    for (int r = 0; r < 2; ++r) {
        // Starts with no height, so a list that used this value would put the second row at 0 + 10
        // = 10 instead of 40 + 10 = 50.
        UIRect* row = Node("row" + std::to_string(r), group, {300, 0});
        row->gameObject().AddComponent<VerticalLayoutGroup>();
        row->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PREFERRED_SIZE;
        // Row r gets r + 1 lines, so the rows differ in height: 40 and 80.
        for (int i = 0; i <= r; ++i)
            Node("line", row, {300, 40});
        rows.push_back(row);
    }
    ui.UpdateLayout();
    EXPECT_FLOAT_EQ(rows[0]->size().y, 40.0f);
    EXPECT_FLOAT_EQ(rows[1]->size().y, 80.0f);
    EXPECT_NEAR(Local(rows[1]).y, 50.0f, 0.01f) << "placed below the fitted first row";
    int passes = list->layoutPassCount();
    ui.UpdateLayout();
    // An unchanged count means the first update left nothing to settle.
    EXPECT_EQ(list->layoutPassCount(), passes);
}
